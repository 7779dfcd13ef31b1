// Writing and removing the server's registry entries.
#include "registration.h"
#include "flarix_class.h"
#include <olectl.h>

namespace flarix_com {

namespace {

struct Entry {
    const wchar_t* key;    // below HKEY_CLASSES_ROOT; %c stands for the CLSID
    const wchar_t* name;   // nullptr: the key's default value
    const wchar_t* value;  // nullptr: the module's path
};

const Entry kEntries[] = {
    {L"%p", nullptr, kClassDescription},
    {L"%p\\CLSID", nullptr, kClsidText},
    {L"CLSID\\%c", nullptr, kClassDescription},
    {L"CLSID\\%c\\ProgID", nullptr, kProgId},
    {L"CLSID\\%c\\InprocServer32", nullptr, nullptr},
    {L"CLSID\\%c\\InprocServer32", L"ThreadingModel", L"Apartment"},
};

// The key path with %c replaced by the CLSID and %p by the ProgID.
std::wstring Expand(const wchar_t* key)
{
    std::wstring path;
    for (const wchar_t* p = key; *p; ++p) {
        if (p[0] == L'%' && p[1] == L'c') {
            path += kClsidText;
            ++p;
        } else if (p[0] == L'%' && p[1] == L'p') {
            path += kProgId;
            ++p;
        } else {
            path += *p;
        }
    }
    return path;
}

bool SetString(const std::wstring& key, const wchar_t* name, const std::wstring& value)
{
    HKEY handle;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const DWORD bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    const LONG rc = RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), bytes);
    RegCloseKey(handle);
    return rc == ERROR_SUCCESS;
}

// True when the ProgID's key names this class (or names none).
bool ProgIdIsOurs()
{
    wchar_t clsid[64] = {};
    LONG size = sizeof clsid;
    const LONG rc = RegQueryValueW(HKEY_CLASSES_ROOT, Expand(L"%p\\CLSID").c_str(), clsid, &size);
    if (rc == ERROR_FILE_NOT_FOUND) return true;
    return rc == ERROR_SUCCESS && CompareStringOrdinal(clsid, -1, kClsidText, -1, TRUE) == CSTR_EQUAL;
}

// Deletes the key with its subkeys and values.
bool DeleteTree(const std::wstring& key)
{
    const LONG rc = RegDeleteTreeW(HKEY_CLASSES_ROOT, key.c_str());
    return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
}

} // namespace

HRESULT RegisterServer(const std::wstring& modulePath)
{
    for (const Entry& e : kEntries) {
        if (!SetString(Expand(e.key), e.name, e.value ? std::wstring(e.value) : modulePath)) {
            UnregisterServer();
            return SELFREG_E_CLASS;
        }
    }
    return S_OK;
}

HRESULT UnregisterServer()
{
    bool ok = DeleteTree(Expand(L"CLSID\\%c"));
    if (ProgIdIsOurs()) ok = DeleteTree(Expand(L"%p")) && ok;
    return ok ? S_OK : SELFREG_E_CLASS;
}

} // namespace flarix_com
