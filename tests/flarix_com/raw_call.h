// CRawCall: one late-bound call built VARIANT by VARIANT, for the tests that pass arguments in
// forms the form layer's caller never makes (references to VARIANTs, nulls, missing arguments,
// wrong types). Arguments are added in call order; Invoke hands them over last first.
#pragma once
#include <windows.h>
#include <oaidl.h>
#include <string>
#include <vector>

namespace flarix_com_test {

class CRawCall {
public:
    CRawCall() = default;
    ~CRawCall()
    {
        for (VARIANT& v : m_args) VariantClear(&v);  // by-reference ones point at the test's variables
    }
    CRawCall(const CRawCall&) = delete;
    CRawCall& operator=(const CRawCall&) = delete;

    CRawCall& I4(LONG value) { return Add(VT_I4, [&](VARIANT& v) { v.lVal = value; }); }
    CRawCall& I2(SHORT value) { return Add(VT_I2, [&](VARIANT& v) { v.iVal = value; }); }
    CRawCall& R8(double value) { return Add(VT_R8, [&](VARIANT& v) { v.dblVal = value; }); }
    CRawCall& R4(float value) { return Add(VT_R4, [&](VARIANT& v) { v.fltVal = value; }); }
    CRawCall& Bstr(const std::wstring& text)  // may hold zero characters
    {
        return Add(VT_BSTR, [&](VARIANT& v) { v.bstrVal = SysAllocStringLen(text.data(), (UINT)text.size()); });
    }
    CRawCall& Null() { return Add(VT_NULL, [](VARIANT&) {}); }
    CRawCall& Empty() { return Add(VT_EMPTY, [](VARIANT&) {}); }
    CRawCall& Missing() { return Add(VT_ERROR, [](VARIANT& v) { v.scode = DISP_E_PARAMNOTFOUND; }); }
    CRawCall& NullDispatch() { return Add(VT_DISPATCH, [](VARIANT& v) { v.pdispVal = nullptr; }); }
    CRawCall& Dispatch(IDispatch* object)  // the call holds a reference of its own
    {
        object->AddRef();
        return Add(VT_DISPATCH, [&](VARIANT& v) { v.pdispVal = object; });
    }
    CRawCall& RefI4(LONG* variable) { return Add(VT_I4 | VT_BYREF, [&](VARIANT& v) { v.plVal = variable; }); }
    CRawCall& RefI2(SHORT* variable) { return Add(VT_I2 | VT_BYREF, [&](VARIANT& v) { v.piVal = variable; }); }
    CRawCall& RefR8(double* variable) { return Add(VT_R8 | VT_BYREF, [&](VARIANT& v) { v.pdblVal = variable; }); }
    CRawCall& RefR4(float* variable) { return Add(VT_R4 | VT_BYREF, [&](VARIANT& v) { v.pfltVal = variable; }); }
    CRawCall& RefDispatch(IDispatch** variable)
    {
        return Add(VT_DISPATCH | VT_BYREF, [&](VARIANT& v) { v.ppdispVal = variable; });
    }
    CRawCall& RefBstr(BSTR* variable) { return Add(VT_BSTR | VT_BYREF, [&](VARIANT& v) { v.pbstrVal = variable; }); }
    CRawCall& RefVariant(VARIANT* variable)
    {
        return Add(VT_VARIANT | VT_BYREF, [&](VARIANT& v) { v.pvarVal = variable; });
    }

    // Calls the object; named adds one named argument (DISPID_PROPERTYPUT) to the last one.
    HRESULT Invoke(IDispatch* object, DISPID id, VARIANT* result, UINT* argError = nullptr,
                   WORD flags = DISPATCH_METHOD, REFIID riid = IID_NULL, bool named = false)
    {
        std::vector<VARIANT> reversed(m_args.rbegin(), m_args.rend());  // shallow: the call borrows them
        DISPID namedId = DISPID_PROPERTYPUT;
        DISPPARAMS params = {};
        params.rgvarg = reversed.empty() ? nullptr : reversed.data();
        params.cArgs = (UINT)reversed.size();
        if (named) {
            params.rgdispidNamedArgs = &namedId;
            params.cNamedArgs = 1;
        }
        const HRESULT hr = object->Invoke(id, riid, LOCALE_USER_DEFAULT, flags, &params, result, nullptr, argError);
        // Copies the array back, so that the destructor frees whatever the callee left in it.
        for (size_t i = 0; i < reversed.size(); ++i) m_args[m_args.size() - 1 - i] = reversed[i];
        return hr;
    }

private:
    template <class F> CRawCall& Add(VARTYPE type, F fill)
    {
        VARIANT v;
        VariantInit(&v);
        v.vt = type;
        fill(v);
        m_args.push_back(v);
        return *this;
    }

    std::vector<VARIANT> m_args;  // in call order
};

}  // namespace flarix_com_test
