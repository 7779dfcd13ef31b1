// The registry entries of the server (under HKEY_CLASSES_ROOT): the ProgID with its CLSID, and
// the class with its description, ProgID and in-process server (threading model Apartment).
#pragma once
#include <windows.h>
#include <string>

namespace flarix_com {

// Writes every entry for the server DLL at modulePath. S_OK, or SELFREG_E_CLASS with nothing
// left behind.
HRESULT RegisterServer(const std::wstring& modulePath);

// Removes the class's key and the ProgID's key (the latter only while it names this class).
// S_OK also when they were not there.
HRESULT UnregisterServer();

} // namespace flarix_com
