// CDispatchCaller: building the DISPPARAMS of a late-bound call and writing results back.
#include "dispatch_caller.h"

CDispatchArg CDispatchArg::I4(int32_t value) { CDispatchArg a; a.kind = Kind::I4; a.i4 = value; return a; }
CDispatchArg CDispatchArg::I4Ref(int32_t& variable) { CDispatchArg a; a.kind = Kind::I4; a.byRef = true; a.i4Var = &variable; return a; }
CDispatchArg CDispatchArg::I2(int16_t value) { CDispatchArg a; a.kind = Kind::I2; a.i2 = value; return a; }
CDispatchArg CDispatchArg::I2Ref(int16_t& variable) { CDispatchArg a; a.kind = Kind::I2; a.byRef = true; a.i2Var = &variable; return a; }
CDispatchArg CDispatchArg::Bstr(const std::string& value) { CDispatchArg a; a.kind = Kind::Bstr; a.text = value; return a; }
CDispatchArg CDispatchArg::BstrRef(std::string& variable) { CDispatchArg a; a.kind = Kind::Bstr; a.byRef = true; a.textVar = &variable; return a; }

CDispatchCaller::~CDispatchCaller() { Release(); }

HRESULT CDispatchCaller::Create(const char*) { return E_NOTIMPL; }

void CDispatchCaller::Release()
{
    if (m_dispatch) m_dispatch->Release();
    m_dispatch = nullptr;
}

HRESULT CDispatchCaller::Invoke(DISPID, std::initializer_list<CDispatchArg>, VARIANT&) { return E_NOTIMPL; }

HRESULT CDispatchCaller::Call(DISPID id, std::initializer_list<CDispatchArg> args)
{
    VARIANT r;
    VariantInit(&r);
    return Invoke(id, args, r);
}

HRESULT CDispatchCaller::CallI4(DISPID, std::initializer_list<CDispatchArg>, int32_t&) { return E_NOTIMPL; }
HRESULT CDispatchCaller::CallBstr(DISPID, std::initializer_list<CDispatchArg>, std::string&) { return E_NOTIMPL; }
