// flarix_double.dll: a stand-in for the Flarix control in end-to-end tests, for the device statuses
// a real printer gives and Wine's spooler does not (1, -2, -5, ...).
//
// Build it from a test group's CMakeLists.txt with
//   if(NOT TARGET flarix_double)
//     add_subdirectory(${CMAKE_SOURCE_DIR}/tests/support/flarix_double ${CMAKE_BINARY_DIR}/flarix_double)
//   endif()
// and add_dependencies(<test> flarix_double); the DLL lands in the build's bin folder.
// How to use it: in the test's own Wine prefix, load the DLL and call its DllRegisterServer (or run
// regsvr32 on it); it registers itself under the control's ProgID "FLARIXLib.Flarix", in place of
// the real control, for the programs started afterwards. Give the program started by the test the
// environment variable FLARIX_DOUBLE_STATUS: the statuses the device operations (dispatch ids 2,
// 4, 6, 7 and 8) return, in call order, separated by commas ("1,-2"); "fail" in place of a status
// makes that call's Invoke fail (DISP_E_EXCEPTION), as a control that cannot take the call does;
// after the last one, or when the variable is not set, they return 0. With FLARIX_DOUBLE_LOG
// naming a file, every call appends one line to it: the dispatch id and each argument's VARTYPE
// in call order, in hexadecimal ("6 4003 4008 4008 2 2 2 2 2 2": VT_I4 by reference, two VT_BSTR
// by reference, six VT_I2 by value). GetBitmapInfo (1) reads the size from the bitmap's header
// (info 24); ConvertImage (5) and ConvertImageNoRotation (3) return the bitmap's own path. Nothing
// is sent to any printer.
#include <windows.h>
#include <oaidl.h>
#include <olectl.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// {7B0E6D52-3C1A-4F7E-9D1B-5A0C2E8F4B61}
const CLSID kClsidDouble = {0x7b0e6d52, 0x3c1a, 0x4f7e, {0x9d, 0x1b, 0x5a, 0x0c, 0x2e, 0x8f, 0x4b, 0x61}};
const char kClsidText[] = "{7B0E6D52-3C1A-4F7E-9D1B-5A0C2E8F4B61}";
const char kProgId[] = "FLARIXLib.Flarix";

HMODULE g_module = nullptr;
LONG g_objects = 0;
int g_calls = 0;  // device operations so far in this process

// The answer to the next device operation: its status, or false when its Invoke is to fail.
bool NextStatus(int32_t& status)
{
    const int call = g_calls++;
    status = 0;
    char list[512] = {};
    if (!GetEnvironmentVariableA("FLARIX_DOUBLE_STATUS", list, sizeof list)) return true;
    std::vector<std::string> tokens(1);
    for (const char* p = list; *p; ++p) {
        if (*p == ',')
            tokens.emplace_back();
        else
            tokens.back() += *p;
    }
    if (call >= (int)tokens.size()) return true;
    const std::string& token = tokens[(size_t)call];
    if (token == "fail") return false;
    status = (int32_t)std::strtol(token.c_str(), nullptr, 10);
    return true;
}

std::string Ansi(BSTR text)
{
    if (!text) return std::string();
    const int n = WideCharToMultiByte(CP_ACP, 0, text, (int)SysStringLen(text), nullptr, 0, nullptr, nullptr);
    std::string s((size_t)n, '\0');
    WideCharToMultiByte(CP_ACP, 0, text, (int)SysStringLen(text), &s[0], n, nullptr, nullptr);
    return s;
}

// The text of a BSTR argument, by value or by reference.
BSTR TextOf(const VARIANT& v)
{
    if (v.vt == VT_BSTR) return v.bstrVal;
    if (v.vt == (VT_BSTR | VT_BYREF) && v.pbstrVal) return *v.pbstrVal;
    return nullptr;
}

void SetI4(VARIANT& v, int32_t value)
{
    if (v.vt == (VT_I4 | VT_BYREF) && v.plVal) *v.plVal = value;
}

// Appends "id vt vt ..." (call order, hexadecimal) to the file FLARIX_DOUBLE_LOG names.
void LogCall(DISPID id, const DISPPARAMS* params)
{
    char path[MAX_PATH] = {};
    if (!GetEnvironmentVariableA("FLARIX_DOUBLE_LOG", path, sizeof path)) return;
    FILE* f = std::fopen(path, "ab");
    if (!f) return;
    std::fprintf(f, "%ld", (long)id);
    for (UINT i = params->cArgs; i-- > 0;) std::fprintf(f, " %x", (unsigned)params->rgvarg[i].vt);
    std::fprintf(f, "\n");
    std::fclose(f);
}

class CDouble : public IDispatch {
public:
    CDouble() { InterlockedIncrement(&g_objects); }
    virtual ~CDouble() { InterlockedDecrement(&g_objects); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (iid == IID_IUnknown || iid == IID_IDispatch) {
            *out = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return (ULONG)InterlockedIncrement(&m_refs); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG n = InterlockedDecrement(&m_refs);
        if (n == 0) delete this;
        return (ULONG)n;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override
    {
        *n = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                                     UINT*) override
    {
        VARIANT* a = params->rgvarg;  // last argument first
        const UINT n = params->cArgs;
        LogCall(id, params);
        switch (id) {
        case 1: {  // GetBitmapInfo(path, info&, height&, width&)
            if (n != 4) return DISP_E_BADPARAMCOUNT;
            int32_t width = 0, height = 0, info = 0;
            FILE* f = std::fopen(Ansi(TextOf(a[3])).c_str(), "rb");
            if (f) {
                unsigned char head[26] = {};
                if (std::fread(head, 1, sizeof head, f) == sizeof head && head[0] == 'B' && head[1] == 'M') {
                    width = *(int32_t*)(head + 18);
                    height = std::abs(*(int32_t*)(head + 22));
                    info = 24;
                }
                std::fclose(f);
            }
            SetI4(a[2], info);
            SetI4(a[1], height);
            SetI4(a[0], width);
            return S_OK;
        }
        case 3:
        case 5:  // ConvertImageNoRotation / ConvertImage: the bitmap as it is
            if (n < 1 || !result) return DISP_E_BADPARAMCOUNT;
            result->vt = VT_BSTR;
            result->bstrVal = SysAllocString(TextOf(a[n - 1]) ? TextOf(a[n - 1]) : L"");
            return S_OK;
        case 2:
        case 4:
        case 6:
        case 7:
        case 8: {
            int32_t status = 0;
            if (!NextStatus(status)) return DISP_E_EXCEPTION;
            if (result) {
                result->vt = VT_I4;
                result->lVal = status;
            }
            return S_OK;
        }
        default:
            return DISP_E_MEMBERNOTFOUND;
        }
    }

private:
    LONG m_refs = 1;
};

class CFactory : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *out = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override
    {
        if (outer) return CLASS_E_NOAGGREGATION;
        CDouble* object = new CDouble;
        const HRESULT hr = object->QueryInterface(iid, out);
        object->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};
CFactory g_factory;

bool SetKey(const std::string& path, const char* name, const std::string& value)
{
    HKEY key;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const LONG r = RegSetValueExA(key, name, 0, REG_SZ, (const BYTE*)value.c_str(), (DWORD)value.size() + 1);
    RegCloseKey(key);
    return r == ERROR_SUCCESS;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) g_module = instance;
    return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** out)
{
    if (clsid != kClsidDouble) return CLASS_E_CLASSNOTAVAILABLE;
    return g_factory.QueryInterface(iid, out);
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow()
{
    return g_objects == 0 ? S_OK : S_FALSE;
}

extern "C" HRESULT STDAPICALLTYPE DllRegisterServer()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(g_module, path, MAX_PATH);
    const std::string clsidKey = std::string("CLSID\\") + kClsidText;
    const bool ok = SetKey(kProgId, nullptr, "Flarix control test double") &&
                    SetKey(std::string(kProgId) + "\\CLSID", nullptr, kClsidText) &&
                    SetKey(clsidKey, nullptr, "Flarix control test double") &&
                    SetKey(clsidKey + "\\ProgID", nullptr, kProgId) &&
                    SetKey(clsidKey + "\\InprocServer32", nullptr, path) &&
                    SetKey(clsidKey + "\\InprocServer32", "ThreadingModel", "Apartment");
    return ok ? S_OK : SELFREG_E_CLASS;
}

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer()
{
    RegDeleteTreeA(HKEY_CLASSES_ROOT, (std::string("CLSID\\") + kClsidText).c_str());
    return S_OK;
}
