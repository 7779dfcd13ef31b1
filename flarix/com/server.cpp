// Flarix.ocx: the in-process server's exported entry points (Flarix.def exports them undecorated).
#include "class_factory.h"
#include "flarix_class.h"
#include "module.h"
#include "registration.h"
#include <olectl.h>
#include <string>

using namespace flarix_com;

namespace {
// COM's way into the DLL: DllMain keeps the module handle, from which DllRegisterServer later
// derives the path it registers. DllGetClassObject hands out the class factory for the one class
// it knows.
HMODULE g_module = nullptr;
} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID riid, LPVOID* object)
{
    if (!object) return E_POINTER;
    *object = nullptr;
    if (clsid != kClsidFlarix) return CLASS_E_CLASSNOTAVAILABLE;
    return CClassFactory::Instance().QueryInterface(riid, object);
}

STDAPI DllCanUnloadNow() { return ServerInUse() ? S_FALSE : S_OK; }

STDAPI DllRegisterServer()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(g_module, &path[0], static_cast<DWORD>(path.size()));
        if (length == 0) return SELFREG_E_CLASS;
        // GetModuleFileNameW returns the full buffer size when it truncates, so only a smaller
        // length is a whole path. Otherwise the buffer doubles from 260, and the loop gives up
        // after 33280.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        if (path.size() >= 32768) return SELFREG_E_CLASS;
        path.resize(path.size() * 2);
    }
    return RegisterServer(path);
}

STDAPI DllUnregisterServer() { return UnregisterServer(); }
