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
  // Room first, so that a shortage of memory marks nothing.
  for (auto &column : columns_)
    if (column && column->InitNull()) column->ReserveNullFlags(rows_ + 1u);
  for (auto &column : columns_)
    if (column && column->InitNull()) column->SetNull(rows_, true);
  return rows_++;
}

bool RtmTable::TakeRows(std::vector<std::unique_ptr<RtmColumn>> &staged, WORD n) {
  const size_t rows = static_cast<size_t>(rows_) + n;
  if (rows > kRtmMaxRows) return false;
  try {
    for (auto &column : columns_)
      if (column) column->Reserve(rows);
  } catch (const std::bad_alloc &) {
    return false;  // only room was made
  }
  // From here on nothing allocates. The new rows start as AddRow starts
  // them, then take their cells.
  for (size_t c = 0; c < columns_.size(); ++c) {
    RtmColumn *column = columns_[c].get();
    if (!column) continue;
    if (column->InitNull())
      for (WORD r = 0; r < n; ++r) column->SetNull(static_cast<WORD>(rows_ + r), true);
    if (c < staged.size() && staged[c]) column->TakeRows(*staged[c], rows_, n);
  }
  rows_ = static_cast<WORD>(rows);
  return true;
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
  std::unique_ptr<RtmTable> table = std::move(slots_[h]);
  if (deleting_) {
    // The loop below, further up, destroys it; when the queue cannot take
    // it, it is destroyed here instead, one level deeper.
    try {
      doomed_.push_back(std::move(table));
    } catch (const std::bad_alloc &) {
      table.reset();
    }
    return;
  }
  deleting_ = true;
  table.reset();  // its table-typed columns queue the tables they hold
  while (!doomed_.empty()) {
    table = std::move(doomed_.back());
    doomed_.pop_back();
    table.reset();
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
  const WORD cols = source->ColumnCount();
  RtmTable *target = Get(dest);
  if (target) {
    if (target->ColumnCount() != cols || target->RowCount() + source->RowCount() > kRtmMaxRows) return 0;
    for (WORD c = 0; c < cols; ++c) {
      const RtmColumn *from = source->GetColumn(c), *to = target->GetColumn(c);
      if (from && to && !TypesMatch(*from, *to)) return 0;
    }
    return CopyRows(*source, *target, dest) ? dest : 0;
  }

  dest = Create(source->Name().c_str());
  target = Get(dest);
  if (!target) return 0;  // no handle left, or no memory for the table
  bool whole = true;
  try {
    for (WORD c = 0; c < cols && whole; ++c) {
      const RtmColumn *from = source->GetColumn(c);
      if (!from) {
        target->AddColumn(nullptr);
        continue;
      }
      RtmColumn *to = target->GetColumn(RtmColumn::AddToTable(*target, from->Type(), from->Name().c_str()));
      if (!to)
        whole = false;
      else if (from->InitNull())
        to->SetInitNull();
    }
  } catch (const std::bad_alloc &) {
    whole = false;
  }
  if (whole && CopyRows(*source, *target, dest)) return dest;
  Delete(dest);
  return 0;
}

bool RtmTableList::CopyRows(const RtmTable &source, RtmTable &target, HRTM dest) {
  // The rows are read once, at the start: a table copied onto itself gets
  // each of its rows once more.
  const WORD rows = source.RowCount();
  try {
    copying_.emplace_back(&source, dest);
  } catch (const std::bad_alloc &) {
    return false;
  }
  struct Copying {
    std::vector<std::pair<const RtmTable *, HRTM>> &stack;
    ~Copying() { stack.pop_back(); }
  } copying{copying_};
  // Every copy is made aside first, in columns of the receiving columns'
  // classes, and taken into the target only once all of them exist. A
  // failure drops what was made aside: its blocks and nested copies go
  // with it.
  std::vector<std::unique_ptr<RtmColumn>> staged;
  try {
    staged.resize(target.ColumnCount());
    for (WORD c = 0; c < target.ColumnCount(); ++c) {
      const RtmColumn *to = target.GetColumn(c);
      if (!to || !source.GetColumn(c)) continue;
      staged[c] = RtmColumn::Make(to->Type(), nullptr);
      staged[c]->Reserve(rows);  // so that storing a copy made below cannot fail and lose it
    }
    // A table copied onto itself grows while it copies: once one date-time
    // record has been copied, the records cover every row still to be read,
    // and the rows that had none of their own copy as the zero records that
    // growth made.
    static const RtmDateTime kZeroRecord{};
    std::vector<char> records_grown(staged.size());
    for (WORD r = 0; r < rows; ++r)
      for (WORD c = 0; c < target.ColumnCount(); ++c) {
        if (!staged[c]) continue;
        const RtmColumn *from = source.GetColumn(c);
        if (from->IsNull(r)) {
          staged[c]->SetNull(r, true);
          continue;
        }
        RtmValue value = from->CopyValue(r);
        if (&source == &target && from->Type() == RTM_TYPE_DATETIME) {
          if (value)
            records_grown[c] = 1;
          else if (records_grown[c])
            value = reinterpret_cast<RtmValue>(&kZeroRecord);
        }
        staged[c]->SetValue(r, value);
      }
  } catch (const std::bad_alloc &) {
    return false;
  }
  return target.TakeRows(staged, rows);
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
  if (!list) return 0;
  try {
    const INT16 types[] = {RTM_TYPE_LONG, RTM_TYPE_STRING, RTM_TYPE_LONG};
    const char *names[] = {"Handle", "Name", "Rows"};
    RtmColumn *columns[3];
    for (int c = 0; c < 3; ++c) {
      columns[c] = list->GetColumn(RtmColumn::AddToTable(*list, types[c], names[c]));
      if (!columns[c]) throw std::bad_alloc();
    }
    for (size_t i = 0; i < slots_.size(); ++i) {
      const RtmTable *table = slots_[i].get();
      if (!table) continue;
      WORD row = static_cast<WORD>(list->AddRow());
      const char *name = table->Name().empty() ? "[unnamed]" : table->Name().c_str();
      columns[0]->SetValue(row, static_cast<RtmValue>(i));
      columns[1]->SetValue(row, reinterpret_cast<RtmValue>(name));
      columns[2]->SetValue(row, table->RowCount());  // read after this row was added
    }
  } catch (const std::bad_alloc &) {
    Delete(h);  // no list rather than part of one
    return 0;
  }
  return h;
}
