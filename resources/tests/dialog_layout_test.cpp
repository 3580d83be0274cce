// Every template the libraries hold is laid out by the usual conventions and
// is created through APPRES's runner once the host's classes are registered;
// without one of them, each template that names it fails cleanly.
#include <qorva/appres.h>
#include <win16/module.h>

#include <set>
#include <utility>

#include "dialog_templates.h"

namespace {

using dialog_manifest::Template;
using dialog_test::Dialog;
using dialog_test::Item;
using dialog_test::Plain;

// Where the catalogue places controls against the conventions: pairs of
// controls that overlap by design (b kAnyControl: a lies under or over every
// other control), and controls placed outside their dialog.
constexpr uint16_t kAnyControl = 0;
const struct {
  const char *name;
  uint16_t a, b;
} kOverlapsByDesign[] = {
    // The three null-option frames share one place; the target shows one.
    {"169", 1941, 1942},
    {"169", 1941, 1961},
    {"169", 1942, 1961},
    // The font dialogs' background, and their standard sample where the
    // host's editor shows it.
    {"4028", 4069, kAnyControl},
    {"4029", 4069, kAnyControl},
    {"4028", 1093, 1008},
    {"4029", 1093, 1008},
};
const struct {
  const char *name;
  uint16_t id;
} kOutsideByDesign[] = {
    {"4100", 713},  // the colour dialog's button reached only by its accelerator
};

bool OverlapByDesign(const std::string &name, uint16_t a, uint16_t b) {
  for (const auto &o : kOverlapsByDesign)
    if (name == o.name &&
        ((o.a == a && (o.b == b || o.b == kAnyControl)) || (o.a == b && (o.b == a || o.b == kAnyControl))))
      return true;
  return false;
}
bool OutsideByDesign(const std::string &name, uint16_t id) {
  for (const auto &o : kOutsideByDesign)
    if (name == o.name && id == o.id) return true;
  return false;
}

bool Inside(const Item &a, const Item &g) {
  return a.x >= g.x && a.y >= g.y && a.right() <= g.right() && a.bottom() <= g.bottom();
}
bool Overlap(const Item &a, const Item &b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}
bool SpansOverlap(int a0, int a1, int b0, int b1) { return a0 < b1 && b0 < a1; }
// b lies to the right of a on a's line, or below a within a's columns.
bool RightOrBelow(const Item &a, const Item &b) {
  return (b.x >= a.right() && SpansOverlap(a.y, a.bottom(), b.y, b.bottom())) ||
         (b.y >= a.bottom() && SpansOverlap(a.x, a.right(), b.x, b.right()));
}
bool Focusable(const Item &i) { return !i.Is(dialog_test::kStatic) && !i.GroupBox(); }

// A character takes 4 dialog units on average; a check box or radio button
// adds its box, a frame its caption's margins.
int NeededWidth(const Item &i) {
  int w = 4 * static_cast<int>(Plain(i.text).size());
  if (i.CheckBox() || i.Radio()) w += 12;
  if (i.GroupBox()) w += 8;
  return w;
}

std::string Describe(const Item &i) {
  return std::to_string(i.id == 0xFFFF ? -1 : i.id) + (i.text.empty() ? "" : " \"" + i.text + "\"");
}

// The conventions a template's layout breaks, one line each.
std::vector<std::string> LayoutFaults(const std::string &name, const Dialog &d) {
  std::vector<std::string> faults;
  const std::vector<Item> &items = d.items;
  for (const Item &i : items) {
    if (i.cx <= 0 || i.cy <= 0) faults.push_back(Describe(i) + " has no size");
    bool outside = i.x < 0 || i.y < 0 || i.right() > d.cx || i.bottom() > d.cy;
    if (outside != OutsideByDesign(name, i.id))
      faults.push_back(Describe(i) + (outside ? " is outside" : " is inside"));
    bool fits = i.text_is_ordinal || i.text.empty() || i.text.find('%') != std::string::npos ||
                (i.TextStatic() && i.cy >= 16) || NeededWidth(i) <= i.cx;
    if ((i.TextStatic() || i.Is(dialog_test::kButton)) && !fits) faults.push_back(Describe(i) + " is too narrow");
  }
  for (size_t n = 0; n < items.size(); ++n)
    for (size_t k = n + 1; k < items.size(); ++k) {
      const Item &a = items[n], &b = items[k];
      if (!Overlap(a, b) || (a.GroupBox() && Inside(b, a)) || (b.GroupBox() && Inside(a, b)) ||
          OverlapByDesign(name, a.id, b.id))
        continue;
      faults.push_back(Describe(a) + " overlaps " + Describe(b));
    }
  // Push buttons: one height; one width along a row or a column; each one
  // lines up with another unless it is the only one.
  std::vector<const Item *> buttons;
  for (const Item &i : items)
    if (i.PushButton()) buttons.push_back(&i);
  for (const Item *b : buttons) {
    bool aligned = buttons.size() == 1;
    for (const Item *o : buttons) {
      if (o == b) continue;
      if (o->cy != b->cy) faults.push_back(Describe(*b) + " and " + Describe(*o) + " differ in height");
      if ((o->y == b->y || o->x == b->x) && o->cx != b->cx)
        faults.push_back(Describe(*b) + " and " + Describe(*o) + " line up but differ in width");
      aligned = aligned || o->y == b->y || o->x == b->x;
    }
    if (!aligned) faults.push_back(Describe(*b) + " lines up with no other button");
  }
  // Labels come before their fields: a text ending in ':' is followed by its
  // field, to its right or below it; the next control that takes the focus
  // after a text with an accelerator (where the accelerator sends it) lies
  // to its right or below it.
  for (size_t n = 0; n < items.size(); ++n) {
    const Item &label = items[n];
    if (!label.TextStatic()) continue;
    std::string text = label.text;
    while (!text.empty() && (text.back() == ' ' || text.back() == '*')) text.pop_back();
    if (!text.empty() && text.back() == ':') {
      if (n + 1 == items.size() || items[n + 1].GroupBox() || items[n + 1].PushButton() ||
          !RightOrBelow(label, items[n + 1]))
        faults.push_back("label " + Describe(label) + " is not followed by its field");
    }
    if (Plain(label.text) != label.text) {
      size_t k = n + 1;
      while (k < items.size() && !Focusable(items[k])) ++k;
      if (k == items.size() || !RightOrBelow(label, items[k]))
        faults.push_back("the accelerator of " + Describe(label) + " leads to no field after it");
    }
  }
  // An overlap by design is listed only while the controls overlap.
  for (const auto &o : kOverlapsByDesign) {
    if (name != o.name) continue;
    const Item *a = d.Find(o.a);
    for (const Item &b : items)
      if (a && &b != a && (o.b == kAnyControl || b.id == o.b) && !Overlap(*a, b))
        faults.push_back(Describe(*a) + " no longer overlaps " + Describe(b));
  }
  return faults;
}

class Dialogs : public dialog_test::WithAppres {
 protected:
  // The templates of both libraries that the libraries hold.
  std::vector<const Template *> Held() {
    std::vector<const Template *> held;
    for (const char *library : {"APPRES", "APPRES2"}) {
      if (dialog_test::DialogNames(Module(library)).empty()) continue;
      for (const Template *t : dialog_test::ManifestOf(library))
        if (t->laid_out()) held.push_back(t);
    }
    return held;
  }
};

TEST_F(Dialogs, EveryTemplateIsLaidOutByTheConventions) {
  std::vector<const Template *> held = Held();
  EXPECT_GE(held.size(), 55u);
  for (const Template *t : held) {
    Dialog d;
    if (!dialog_test::Load(Module(t->library), *t, d)) continue;
    for (const std::string &fault : LayoutFaults(t->name, d)) ADD_FAILURE() << t->name << ": " << fault;
  }
}

// The check itself, on small made-up templates: each convention broken once.
TEST(LayoutCheck, NamesEachBrokenConvention) {
  auto item = [](uint8_t code, uint32_t kind, uint16_t id, const char *text, int x, int y, int cx, int cy) {
    Item i;
    i.class_code = code;
    i.style = WS_CHILD | WS_VISIBLE | kind;
    i.id = id;
    i.text = text;
    i.x = x;
    i.y = y;
    i.cx = cx;
    i.cy = cy;
    return i;
  };
  const uint8_t B = dialog_test::kButton, S = dialog_test::kStatic, E = dialog_test::kEdit;
  const struct {
    std::vector<Item> items;
    const char *fault;          // null: none
    const char *name = "test";  // a template with exceptions of its own
  } cases[] = {
      {{item(S, SS_LEFT, 10, "&Name:", 7, 9, 28, 8), item(E, 0, 11, "", 39, 7, 60, 12)}, nullptr},
      {{item(S, SS_LEFT, 10, "&Name:", 7, 9, 28, 8), item(E, 0, 11, "", 39, 7, 70, 12)}, "11 is outside"},
      {{item(S, SS_LEFT, 10, "Long name:", 7, 9, 28, 8), item(E, 0, 11, "", 39, 7, 60, 12)},
       "10 \"Long name:\" is too narrow"},
      {{item(S, SS_LEFT, 10, "&Name:", 7, 9, 28, 8), item(E, 0, 11, "", 30, 7, 60, 12)}, "overlaps"},
      {{item(E, 0, 11, "", 39, 7, 60, 12), item(S, SS_LEFT, 10, "Name:", 7, 9, 28, 8)}, "label 10 \"Name:\""},
      {{item(S, SS_LEFT, 10, "&Name", 7, 9, 28, 8), item(S, SS_LEFT, 12, "", 40, 9, 28, 8)}, "accelerator of 10"},
      {{item(B, BS_GROUPBOX, 20, "Frame", 2, 2, 96, 40), item(B, BS_CHECKBOX, 21, "Inside", 7, 12, 40, 10)}, nullptr},
      {{item(B, BS_GROUPBOX, 20, "Frame", 2, 2, 40, 40), item(B, BS_CHECKBOX, 21, "Across", 7, 12, 48, 10)},
       "overlaps"},
      {{item(B, BS_PUSHBUTTON, 1, "OK", 7, 40, 40, 14), item(B, BS_PUSHBUTTON, 2, "Cancel", 50, 40, 40, 12)},
       "differ in height"},
      {{item(B, BS_PUSHBUTTON, 1, "OK", 7, 40, 40, 14), item(B, BS_PUSHBUTTON, 2, "Cancel", 50, 40, 44, 14)},
       "differ in width"},
      {{item(B, BS_PUSHBUTTON, 1, "OK", 7, 40, 40, 14), item(B, BS_PUSHBUTTON, 2, "Cancel", 50, 20, 40, 14)},
       "lines up with no other button"},
      // An exception that no longer holds is named too.
      {{item(B, BS_PUSHBUTTON, 713, "&o", 7, 40, 40, 14)}, "713 \"&o\" is inside", "4100"},
      {{item(S, SS_LEFT, 4069, "", 0, 0, 10, 10), item(B, BS_CHECKBOX, 4035, "Rotate", 20, 20, 40, 10)},
       "4069 no longer overlaps 4035",
       "4028"},
  };
  for (const auto &c : cases) {
    Dialog d;
    d.cx = 100;
    d.cy = 60;
    d.items = c.items;
    std::vector<std::string> faults = LayoutFaults(c.name, d);
    std::string all;
    for (const std::string &f : faults) all += f + "\n";
    if (!c.fault) {
      EXPECT_TRUE(faults.empty()) << all;
    } else {
      EXPECT_NE(all.find(c.fault), std::string::npos) << c.fault << " in:\n" << all;
    }
  }
}

// ---- Creation through APPRES's runner ----

BOOL CALLBACK QuietProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

BOOL CALLBACK CountOne(HWND, LPARAM count) {
  ++*reinterpret_cast<int *>(count);
  return TRUE;
}
int TopLevelWindows() {
  int n = 0;
  EnumWindows(CountOne, reinterpret_cast<LPARAM>(&n));
  return n;
}
int Children(HWND w) {
  int n = 0;
  EnumChildWindows(w, CountOne, reinterpret_cast<LPARAM>(&n));
  return n;
}

bool Names(const Template &t, const std::string &cls) {
  return cls == "QorvaEditCtrl20" ? !t.editors.empty() : t.class_name == cls;
}

TEST_F(Dialogs, EveryTemplateIsCreatedWithTheHostsClassesAndFailsCleanlyWithoutOne) {
  dialog_test::Host &host = dialog_test::TheHost();
  HWND frame = host.Frame();
  ASSERT_NE(frame, 0);
  auto create = [&](const Template &t) {
    HWND parent = (t.style & WS_CHILD) ? frame : 0;
    return QORVARC_CREATEDIALOGPARAM(host.instance, dialog_test::ResourceName(t), parent, QuietProc, 0);
  };
  std::vector<const Template *> held = Held();
  EXPECT_GE(held.size(), 55u);
  int in_frame = 0;
  for (const Template *t : held) {
    SCOPED_TRACE(t->name);
    Dialog d;
    ASSERT_TRUE(dialog_test::Load(Module(t->library), *t, d));
    HWND dialog = create(*t);
    ASSERT_NE(dialog, 0);
    char cls[64] = "";
    GetClassName(dialog, cls, sizeof cls);
    EXPECT_STREQ(cls, t->class_name.empty() ? "#32770" : t->class_name.c_str());
    EXPECT_EQ(Children(dialog), static_cast<int>(d.items.size()));
    if (t->style & WS_CHILD) {
      EXPECT_EQ(GetParent(dialog), frame) << "a child template lives in the host's frame";
      ++in_frame;
    }
    DestroyWindow(dialog);
  }
  EXPECT_GT(in_frame, 0) << "no child template was created";
  const int windows = TopLevelWindows();
  for (const char *cls : dialog_test::kHostClasses) {
    SCOPED_TRACE(std::string("without ") + cls);
    host.Unregister(cls);
    int refused = 0;
    for (const Template *t : held) {
      HWND dialog = create(*t);
      EXPECT_EQ(dialog != 0, !Names(*t, cls)) << t->name;
      refused += dialog == 0;
      if (dialog) DestroyWindow(dialog);
    }
    EXPECT_GT(refused, 0);
    EXPECT_EQ(TopLevelWindows(), windows) << "a refused template leaves no window behind";
    EXPECT_EQ(Children(frame), 0);
    host.Register(cls);
  }
}

}  // namespace
