// The custom methods of the add-in object and the click sink.
#include <win16/guard.h>

#include "server.h"

// The connection to the development environment is made by a later part of
// the add-in; until then connecting and disconnecting change nothing.
void CVBOBJPRO::CONNECTADDIN(void *, IDispatch *) {
  win16::Guarded([] {});
}

void CVBOBJPRO::DISCONNECTADDIN(void *, INT16) {
  win16::Guarded([] {});
}

INT16 CVBCLICKTESTPRO::INITCLICKFUNC(void *self, LONG callback) {
  return win16::Guarded(INT16{0}, [&] {
    // 0, and any value that is no procedure's token, stores nothing.
    FARPROC proc = Win16TokenProc(static_cast<DWORD>(callback));
    if (!proc) return INT16{0};
    static_cast<CVBCLICKTESTPRO *>(self)->object->click_callback = reinterpret_cast<FORMLINK_CLICKPROC>(proc);
    return INT16{1};
  });
}

void CVBCLICKTESTPRO::AFTERCLICK(void *self) {
  win16::Guarded([&] {
    CVBCLICKTEST *sink = static_cast<CVBCLICKTESTPRO *>(self)->object;
    if (sink->click_callback) sink->click_callback(sink->AsUnknown());
  });
}
