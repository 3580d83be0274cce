/*
 * Turns a job script into steps and plays those steps against a client descriptor. ReadJob cuts
 * the script into lines and SplitWords cuts a line into words; the first word and the number of
 * words then decide the step, and the caller's steps are replaced only once the whole script has
 * read. RunJob makes the member calls in script order, carrying the current form, its window and
 * the last control from step to step. It relies on the reader's checks that a form comes before
 * the steps that need one and that names are not empty.
 */
#include "job.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

namespace formsmith {
namespace {

// ---- Reading ----

// One line's words: runs of characters without blanks, or texts in double
// quotes (a doubled quote inside stands for one). Quoted tells which.
struct Word {
  std::string text;
  // Keeps a quoted "form" or "=" from passing for a verb or an equals sign, and a quoted "3" from
  // being read as a number.
  bool quoted;
};

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Appends the line's words; a blank line adds none and still succeeds. A closing quote ends its
// word even when no blank follows, so "a"b gives two words, while a quote in the middle of an
// unquoted word is an ordinary character.
bool SplitWords(std::string_view line, std::vector<Word> *words, std::string *error) {
  for (size_t i = 0; i < line.size();) {
    if (Blank(line[i])) {
      ++i;
      continue;
    }
    Word w{"", line[i] == '"'};
    if (!w.quoted) {
      while (i < line.size() && !Blank(line[i])) w.text += line[i++];
    } else {
      // The loop has no end condition of its own, so the end-of-line test must come before line[i]
      // is read. In "Customers ""A""" each doubled quote adds one quote and the last single one
      // closes the text, which leaves Customers "A".
      for (++i;; ++i) {
        if (i == line.size()) {
          *error = "a quoted text is not closed";
          return false;
        }
        if (line[i] != '"') {
          w.text += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
          w.text += '"';
          // Steps over the first quote of the pair; the loop's own step passes the second.
          ++i;
        } else {
          ++i;
          break;
        }
      }
    }
    words->push_back(std::move(w));
  }
  return true;
}

// Setting bit 0x20 folds ASCII case: 'T' (0x54) becomes 't' (0x74). That is exact for letters only
// ('@' would equal '`'), which is enough for the words true and false.
bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
  return true;
}

bool ReadValue(const Word &w, JobValue *value) {
  if (w.quoted) {
    *value = {VT_BSTR, w.text};
    return true;
  }
  if (SameWord(w.text, "true") || SameWord(w.text, "false")) {
    *value = {VT_BOOL, "", SameWord(w.text, "true") ? -1 : 0};
    return true;
  }
  const char *begin = w.text.c_str();
  char *end = nullptr;
  // The number must use up the whole word: 1.5 stops at the point and is refused. A value too
  // large for long long comes back as its limit and fails the 32-bit range test, and the test of
  // the first character refuses a leading plus. 3 becomes VT_I2, 70000 becomes VT_I4.
  long long n = std::strtoll(begin, &end, 10);
  if (w.text.empty() || *end || n < INT32_MIN || n > INT32_MAX || !(begin[0] == '-' || (begin[0] >= '0' && begin[0] <= '9')))
    return false;
  *value = {n < SHRT_MIN || n > SHRT_MAX ? VARTYPE{VT_I4} : VARTYPE{VT_I2}, "", static_cast<LONG>(n)};
  return true;
}

}  // namespace

bool ReadJob(std::string_view script, std::vector<JobStep> *steps, std::string *error) {
  // Collected apart from *steps, so that a script that fails halfway leaves the caller's job as it
  // was.
  std::vector<JobStep> read;
  int line_number = 0;
  bool have_form = false;
  std::string problem;
  auto fail = [&](const std::string &reason) {
    *error = "line " + std::to_string(line_number) + ": " + reason;
    return false;
  };
  while (!script.empty()) {
    size_t end = script.find('\n');
    std::string_view line = script.substr(0, end);
    script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
    ++line_number;
    std::vector<Word> words;
    if (!SplitWords(line, &words, &problem)) return fail(problem);
    if (words.empty() || (!words[0].quoted && words[0].text[0] == '#')) continue;
    const std::string &verb = words[0].text;
    // Built before a code block moves line_number on, so step.line stays at the line of the verb.
    JobStep step{JobStep::kForm, line_number, "", "", "", {}};
    if (!words[0].quoted && verb == "form" && words.size() == 2) {
      step.first = words[1].text;
      have_form = true;
    } else if (!words[0].quoted && verb == "control" && (words.size() == 3 || (words.size() == 5 && words[3].text == "in"))) {
      step = {JobStep::kControl, line_number, words[1].text, words[2].text, words.size() == 5 ? words[4].text : "", {}};
    } else if (!words[0].quoted && verb == "code" && words.size() == 1) {
      step.kind = JobStep::kCode;
      for (;;) {
        // The script ran out inside the block; the error points back to the line of "code", not to
        // the last line read.
        if (script.empty()) {
          line_number = step.line;
          return fail("\"code\" has no \"end code\"");
        }
        size_t next = script.find('\n');
        std::string_view body = script.substr(0, next);
        script = next == std::string_view::npos ? std::string_view() : script.substr(next + 1);
        ++line_number;
        std::string_view trimmed = body;
        while (!trimmed.empty() && Blank(trimmed.back())) trimmed.remove_suffix(1);
        while (!trimmed.empty() && Blank(trimmed.front())) trimmed.remove_prefix(1);
        if (trimmed == "end code") break;
        // Only the carriage return goes, so a script with CRLF line ends gives the same text;
        // indentation and other trailing blanks belong to the code and stay.
        if (!body.empty() && body.back() == '\r') body.remove_suffix(1);
        step.first.append(body).append("\n");
      }
    } else if (!words[0].quoted && verb == "bind" && words.size() == 3) {
      step = {JobStep::kBind, line_number, words[1].text, words[2].text, "", {}};
    } else if (!words[0].quoted && verb == "bindgrids" && words.size() == 1) {
      step.kind = JobStep::kBindGrids;
    } else if (!words[0].quoted && words.size() == 3 && words[1].text == "=" && !words[1].quoted) {
      step.kind = JobStep::kProperty;
      step.first = verb;
      if (!ReadValue(words[2], &step.value)) return fail("a value is a quoted text, True, False or a whole number");
    } else {
      return fail("not a step of a job: " + std::string(line));
    }
    // Every word after a form's, a control's or a binding's verb is a name, and an empty
    // quoted text names nothing.
    bool names = step.kind == JobStep::kForm || step.kind == JobStep::kControl || step.kind == JobStep::kBind;
    // RunJob takes an empty third name to mean "directly in the form", so a container written as
    // "" has to be refused here.
    if (names && std::any_of(words.begin() + 1, words.end(), [](const Word &w) { return w.text.empty(); }))
      return fail("a name is empty: " + std::string(line));
    // A binding is sent by its two names alone and may come before the form; the other steps need
    // the form, its window or a control made in it.
    if (step.kind != JobStep::kForm && step.kind != JobStep::kBind && !have_form)
      return fail("there is no form yet");
    read.push_back(std::move(step));
  }
  *steps = std::move(read);
  return true;
}

namespace {

// An object a member handed out, which the job gives back at its end.
struct Release {
  // Goes through the object's own table, so whatever a member hands out must begin with an
  // IUnknown table pointer. A null is never passed here, since unique_ptr skips it.
  void operator()(void *object) const {
    auto *o = static_cast<IUnknown *>(object);
    o->lpVtbl->Release(o);
  }
};
using Received = std::unique_ptr<void, Release>;

std::string Quoted(const std::string &text) { return "\"" + text + "\""; }

std::string Shown(const JobValue &v) {
  switch (v.type) {
    case VT_BSTR:
      return Quoted(v.text);
    case VT_BOOL:
      return v.number ? "True" : "False";
    default:
      return std::to_string(v.number);
  }
}

// The member's value argument: a string value carries the job's own text.
VARIANT Argument(const JobValue &v) {
  VARIANT a;
  VariantInit(&a);
  a.vt = v.type;
  // The VARIANT only borrows the text: v must outlive the member call, and VariantClear must not
  // be used on it, as that would free the pointer as an automation string.
  if (v.type == VT_BSTR)
    a.bstrVal = const_cast<BSTR>(v.text.c_str());
  else if (v.type == VT_BOOL)
    a.boolVal = v.number ? VARIANT_TRUE : VARIANT_FALSE;
  else if (v.type == VT_I2)
    a.iVal = static_cast<INT16>(v.number);
  else
    a.lVal = v.number;
  return a;
}

}  // namespace

bool RunJob(CCLNTDESC &client, const std::vector<JobStep> &steps, std::vector<std::string> *log) {
  // Owns the objects until the function returns, so the early returns below need no cleanup, and
  // an earlier form stays alive after a second one is made.
  std::vector<Received> received;
  void *form = nullptr;
  void *control = nullptr;  // the last control made, null after a form
  HWND window = 0;
  auto called = [&](std::string call, INT16 status) {
    log->push_back(call + " -> " + std::to_string(status));
    return status == 0;
  };
  // Keeps what a member wrote to an out cell; a step receives two objects at
  // most, so keeping one never allocates.
  received.reserve(2 * steps.size());
  auto keep = [&](void *object) {
    if (object) received.emplace_back(object);
    return object;
  };
  for (const JobStep &s : steps) {
    switch (s.kind) {
      case JobStep::kForm: {
        void *made = nullptr;
        HWND made_window = 0;
        // The status is looked at only after the object is kept, so that a form handed out by a
        // failing member is released too.
        bool ok = called("GENERATEFORM", client.GENERATEFORM(&made, &made_window));
        form = keep(made);
        window = made_window;
        // Sends the properties that follow to the new form instead of to a control of the form
        // before it.
        control = nullptr;
        if (!ok) return false;
        JobValue name{VT_BSTR, s.first};
        VARIANT v = Argument(name);
        if (!called("ADDFORMPROPERTY Name " + Quoted(s.first), client.ADDFORMPROPERTY("Name", &v, form))) return false;
        break;
      }
      case JobStep::kControl: {
        void *container = nullptr;
        if (!s.third.empty()) {
          void *found = nullptr;
          bool ok = called("CTRLNAMETOHANDLE " + s.third, client.CTRLNAMETOHANDLE(form, s.third.c_str(), &found));
          // The found container is one more reference to give back, apart from the one received
          // when that control was made.
          container = keep(found);
          if (!ok) return false;
        }
        void *made = nullptr;
        bool ok = called("GENERATECTRL " + s.first + (container ? " in " + s.third : ""),
                         client.GENERATECTRL(s.first.c_str(), &made, form, container));
        control = keep(made);
        if (!ok) return false;
        // A named local, because the VARIANT made from it points into its text during the call.
        JobValue name{VT_BSTR, s.second};
        VARIANT v = Argument(name);
        if (!called("ADDCTRLPROPERTY Name " + Quoted(s.second), client.ADDCTRLPROPERTY("Name", &v, control)))
          return false;
        break;
      }
      case JobStep::kProperty: {
        VARIANT v = Argument(s.value);
        std::string call = s.first + " " + Shown(s.value);
        // With no control since the last form, the property belongs to the form itself.
        INT16 status = control ? client.ADDCTRLPROPERTY(s.first.c_str(), &v, control)
                               : client.ADDFORMPROPERTY(s.first.c_str(), &v, form);
        if (!called((control ? "ADDCTRLPROPERTY " : "ADDFORMPROPERTY ") + call, status)) return false;
        break;
      }
      case JobStep::kCode:
        if (!called("INSERTCODE", client.INSERTCODE(form, s.first.c_str()))) return false;
        break;
      case JobStep::kBind:
        if (!called("ADDGRIDBINDINGINFO " + s.first + " " + s.second,
                    client.ADDGRIDBINDINGINFO(s.first.c_str(), s.second.c_str())))
          return false;
        break;
      case JobStep::kBindGrids:
        if (!called("BINDGRIDS", client.BINDGRIDS(window))) return false;
        break;
    }
  }
  return true;
}

}  // namespace formsmith
