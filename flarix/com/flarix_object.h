// CFlarixObject: one Flarix control object, a CFlarix behind IDispatch. Invoke runs the eight
// operations by dispatch id, synchronously, with the arguments CCallArguments reads; texts the
// ANSI code page cannot hold are refused as their role says (docs/nv-protocol.md).
#pragma once
#include "flarix.h"
#include "operations.h"
#include <oaidl.h>

namespace flarix_com {

class CCallArguments;

class CFlarixObject final : public IDispatch {
public:
    // A new object with one reference, sending through the Windows spooler, or through printer.
    CFlarixObject();
    explicit CFlarixObject(flarix::IRawPrinter& printer);
    CFlarixObject(const CFlarixObject&) = delete;
    CFlarixObject& operator=(const CFlarixObject&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch (no type information)
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argError) override;

private:
    ~CFlarixObject();
    // Runs the operation with read arguments; fills result (VT_EMPTY for none).
    HRESULT Run(const Operation& op, const CCallArguments& args, VARIANT& result);

    LONG m_refs = 1;
    CFlarix m_flarix;
};

} // namespace flarix_com
