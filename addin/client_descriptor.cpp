#include "client_descriptor.h"

#include <new>

CVB4CLNTDESC::CVB4CLNTDESC() {
  client_kind = 4;
  client_version_major = 1;
  client_version_minor = 1;
}

CVB4CLNTDESC::~CVB4CLNTDESC() = default;

INT16 CVB4CLNTDESC::INIT() {
  grid_bindings.reset(new (std::nothrow) std::vector<std::unique_ptr<GRIDBINDINFO>>);
  return grid_bindings ? kDescriptorOk : kDescriptorNoMemory;
}

INT16 CVB4CLNTDESC::GETFORMNAME(LPVOID, HANDLE *) { return kDescriptorNotSupported; }
INT16 CVB4CLNTDESC::GETCHILDCOUNT(LPVOID, WORD *) { return kDescriptorNotSupported; }
INT16 CVB4CLNTDESC::GETCHILDLIST(LPVOID, LPVOID *) { return kDescriptorNotSupported; }
INT16 CVB4CLNTDESC::GETFORMCTRLCOUNT(LPVOID, WORD *) { return kDescriptorNotSupported; }
INT16 CVB4CLNTDESC::GETFORMCTRLLIST(LPVOID, LPVOID *) { return kDescriptorNotSupported; }
INT16 CVB4CLNTDESC::GETCONTROL(LPVOID, LPVOID, INT16, LPVOID *) { return kDescriptorNotSupported; }
INT16 CVB4CLNTDESC::LOADFORM(LPCSTR) { return kDescriptorNotSupported; }
INT16 CVB4CLNTDESC::LOADCODEWINDOW(LPVOID, HANDLE *) { return kDescriptorNotSupported; }
INT16 CVB4CLNTDESC::PASTECODE(HANDLE, HANDLE) { return kDescriptorNotSupported; }
INT16 CVB4CLNTDESC::RUNPROJ() { return kDescriptorNotSupported; }
INT16 CVB4CLNTDESC::GENERATEFORM(LPVOID *, HWND *) { return kDescriptorNotSupported; }
INT16 CVB4CLNTDESC::ADDFORMPROPERTY(LPCSTR, VARIANT *, LPVOID) { return kDescriptorNotSupported; }
INT16 CVB4CLNTDESC::GENERATECTRL(LPCSTR, LPVOID *, LPVOID, LPVOID) { return kDescriptorNotSupported; }
INT16 CVB4CLNTDESC::ADDCTRLPROPERTY(LPCSTR, VARIANT *, LPVOID) { return kDescriptorNotSupported; }
INT16 CVB4CLNTDESC::CTRLNAMETOHANDLE(LPVOID, LPCSTR, LPVOID *) { return kDescriptorNotSupported; }
INT16 CVB4CLNTDESC::INSERTCODE(LPVOID, LPCSTR) { return kDescriptorNotSupported; }
INT16 CVB4CLNTDESC::KEYFEED(LPCSTR, INT16) { return kDescriptorNotSupported; }
INT16 CVB4CLNTDESC::ADDGRIDBINDINGINFO(LPCSTR, LPCSTR) { return kDescriptorNotSupported; }
GRIDBINDINFO *CVB4CLNTDESC::GETGRIDBINDINGINFO(LPCSTR) { return nullptr; }
INT16 CVB4CLNTDESC::BINDGRIDS(HWND) { return kDescriptorNotSupported; }
