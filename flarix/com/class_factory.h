// CClassFactory: makes CFlarixObject objects for CoCreateInstance (no aggregation).
#pragma once
#include <unknwn.h>

namespace flarix_com {

class CClassFactory final : public IClassFactory {
public:
    CClassFactory() = default;
    CClassFactory(const CClassFactory&) = delete;
    CClassFactory& operator=(const CClassFactory&) = delete;

    // The server's one factory; it lives as long as the DLL, and each reference to it counts as a
    // lock of the server.
    static CClassFactory& Instance();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** object) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;
};

} // namespace flarix_com
