// The table manager's module-wide state, shared by every caller: its heap,
// the table list and the live iterators. Created at the first call, destroyed
// when the module is unloaded (iterators first, then the tables, then the
// heap with whatever blocks are left in it).
#ifndef ROWSET16_RTM_MODULE_H
#define ROWSET16_RTM_MODULE_H

class RtmHeap;
class RtmTableList;
class RtmIteratorList;

RtmHeap &Heap();
RtmTableList &Tables();
RtmIteratorList &Iterators();

// A message box without owner, captioned "RTM", with the exclamation icon and
// an OK button.
void RtmMessage(const char *text);

#endif
