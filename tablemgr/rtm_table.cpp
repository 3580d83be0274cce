#include "rtm_table.h"

#include <cstring>
#include <new>

namespace {

bool SameName(const std::string &a, const char *b) { return a == (b ? b : ""); }

// Types 0 and 1 both hold integers; any other pair of types differs.
bool TypesMatch(const RtmColumn &a, const RtmColumn &b) {
  auto integer = [](INT16 t) { return t == RTM_TYPE_SHORT || t == RTM_TYPE_LONG; };
  return a.Type() == b.Type() || (integer(a.Type()) && integer(b.Type()));
}

}  // namespace

// ---- RtmTable ----

int RtmTable::FindColumn(const char *name) const {
  for (size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i] && SameName(columns_[i]->Name(), name)) return static_cast<int>(i);
  return -1;
}

INT16 RtmTable::AddColumn(std::unique_ptr<RtmColumn> column) {
  columns_.push_back(std::move(column));
  return static_cast<INT16>(columns_.size() - 1);
}

int RtmTable::AddRow() {
  if (rows_ >= kRtmMaxRows) return -1;
  for (auto &column : columns_)
    if (column && column->InitNull()) column->SetNull(rows_, true);
  return rows_++;
}

void RtmTable::SetEmpty() {
  for (auto &column : columns_)
    if (column) column->Clear();
  rows_ = 0;
}

DWORD RtmTable::MemoryEstimate() const {
  DWORD total = 40 + 4 * static_cast<DWORD>(columns_.size());
  for (auto &column : columns_)
    if (column) total += column->MemoryEstimate();
  return total;
}

// ---- RtmTableList ----

HRTM RtmTableList::Create(const char *name) {
  if (slots_.empty()) slots_.emplace_back();  // slot 0 never holds a table
  if (slots_.size() > kRtmMaxHandles) return 0;
  std::unique_ptr<RtmTable> table;
  try {
    table = std::make_unique<RtmTable>(name);
  } catch (const std::bad_alloc &) {
    // The slot is taken all the same; its handle names no table.
  }
  slots_.push_back(std::move(table));
  return static_cast<HRTM>(slots_.size() - 1);
}

HRTM RtmTableList::Find(const char *name) const {
  for (size_t h = 0; h < slots_.size(); ++h)
    if (slots_[h] && SameName(slots_[h]->Name(), name)) return static_cast<HRTM>(h);
  return 0;
}

void RtmTableList::Delete(HRTM h) {
  if (!Get(h)) return;
  doomed_.push_back(std::move(slots_[h]));
  if (deleting_) return;  // the loop below, further up, destroys it
  deleting_ = true;
  while (!doomed_.empty()) {
    std::unique_ptr<RtmTable> table = std::move(doomed_.back());
    doomed_.pop_back();
    table.reset();  // its table-typed columns queue the tables they hold
  }
  deleting_ = false;
}

void RtmTableList::DeleteAll() {
  for (size_t h = 0; h < slots_.size(); ++h) Delete(static_cast<HRTM>(h));
}

DWORD RtmTableList::MemoryUsed() const {
  DWORD total = 0;
  for (auto &table : slots_)
    if (table) total += table->MemoryEstimate();
  return total;
}

HRTM RtmTableList::Append(HRTM dest, HRTM src) {
  const RtmTable *source = Get(src);
  if (!source) return dest;
  const WORD rows = source->RowCount();
  const WORD cols = source->ColumnCount();
  RtmTable *target = Get(dest);
  if (target) {
    if (target->ColumnCount() != cols || target->RowCount() + rows > kRtmMaxRows) return 0;
    for (WORD c = 0; c < cols; ++c) {
      const RtmColumn *from = source->GetColumn(c), *to = target->GetColumn(c);
      if (from && to && !TypesMatch(*from, *to)) return 0;
    }
  } else {
    dest = Create(source->Name().c_str());
    target = Get(dest);
    if (!target) return 0;
    for (WORD c = 0; c < cols; ++c) {
      const RtmColumn *from = source->GetColumn(c);
      if (!from) {
        target->AddColumn(nullptr);
        continue;
      }
      INT16 added = RtmColumn::AddToTable(*target, from->Type(), from->Name().c_str());
      if (from->InitNull())
        if (RtmColumn *to = target->GetColumn(added)) to->SetInitNull();
    }
  }

  // Column pairs both tables have; the others are passed over.
  std::vector<std::pair<const RtmColumn *, RtmColumn *>> pairs;
  for (WORD c = 0; c < cols; ++c) {
    const RtmColumn *from = source->GetColumn(c);
    RtmColumn *to = target->GetColumn(c);
    if (from && to) pairs.emplace_back(from, to);
  }
  copying_.emplace_back(source, dest);
  struct Copying {
    std::vector<std::pair<const RtmTable *, HRTM>> &stack;
    ~Copying() { stack.pop_back(); }
  } copying{copying_};
  for (WORD r = 0; r < rows; ++r) {
    WORD row = static_cast<WORD>(target->AddRow());
    for (auto [from, to] : pairs) {
      if (from->IsNull(r)) to->SetNull(row, true);
      else to->SetValue(row, from->CopyValue(r));
    }
  }
  return dest;
}

HRTM RtmTableList::CopyNested(HRTM h) {
  const RtmTable *table = Get(h);
  if (!table) return 0;
  for (auto &[copied, target] : copying_)
    if (copied == table) return target;
  return Append(0, h);
}

HRTM RtmTableList::List() {
  HRTM h = Create("RTM List");
  RtmTable *list = Get(h);
  if (!list) return h;
  RtmColumn::AddToTable(*list, RTM_TYPE_LONG, "Handle");
  RtmColumn::AddToTable(*list, RTM_TYPE_STRING, "Name");
  RtmColumn::AddToTable(*list, RTM_TYPE_LONG, "Rows");
  auto set = [list](WORD col, WORD row, RtmValue value) {
    if (RtmColumn *column = list->GetColumn(col)) column->SetValue(row, value);
  };
  for (size_t i = 0; i < slots_.size(); ++i) {
    const RtmTable *table = slots_[i].get();
    if (!table) continue;
    WORD row = static_cast<WORD>(list->AddRow());
    const char *name = table->Name().empty() ? "[unnamed]" : table->Name().c_str();
    set(0, row, static_cast<RtmValue>(i));
    set(1, row, reinterpret_cast<RtmValue>(name));
    set(2, row, table->RowCount());  // read after this row was added
  }
  return h;
}
