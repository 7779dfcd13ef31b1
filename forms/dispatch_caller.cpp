// CDispatchCaller: building the DISPPARAMS of a late-bound call and writing results back.
#include "dispatch_caller.h"
#include <vector>

// Carries out late-bound method calls on a COM object and turns their results into plain integers
// and ANSI strings. An argument either holds a value or points at a variable of the caller. For
// each call Invoke copies the arguments into a CArgBlock, which owns the VARIANTs and the
// by-reference storage until the call is over, and copies changed values back only when the call
// succeeded. Call, CallI4 and CallBstr all go through Invoke and differ in what they do with the
// result. Create or Attach has to come first: without an object Invoke returns E_HANDLE.
CDispatchArg CDispatchArg::I4(int32_t value) { CDispatchArg a; a.kind = Kind::I4; a.i4 = value; return a; }
// Only the address is kept, so the variable must outlive the call it is passed to.
CDispatchArg CDispatchArg::I4Ref(int32_t& variable) { CDispatchArg a; a.kind = Kind::I4; a.byRef = true; a.i4Var = &variable; return a; }
CDispatchArg CDispatchArg::I2(int16_t value) { CDispatchArg a; a.kind = Kind::I2; a.i2 = value; return a; }
CDispatchArg CDispatchArg::I2Ref(int16_t& variable) { CDispatchArg a; a.kind = Kind::I2; a.byRef = true; a.i2Var = &variable; return a; }
CDispatchArg CDispatchArg::Bstr(const std::string& value) { CDispatchArg a; a.kind = Kind::Bstr; a.text = value; return a; }
CDispatchArg CDispatchArg::BstrRef(std::string& variable) { CDispatchArg a; a.kind = Kind::Bstr; a.byRef = true; a.textVar = &variable; return a; }

namespace {

// A BSTR of ANSI text (the process's code page); nullptr when out of memory.
BSTR AnsiToBstr(const std::string& text)
{
    // MultiByteToWideChar fails on a length of 0, so empty text gets a real empty BSTR here and
    // nullptr keeps its one meaning.
    if (text.empty()) return SysAllocStringLen(L"", 0);
    // The first conversion only measures. The length passed excludes the terminator, which
    // SysAllocStringLen adds by itself.
    int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    BSTR result = SysAllocStringLen(nullptr, static_cast<UINT>(length));
    if (result) MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), result, length);
    return result;
}

// The ANSI text of a BSTR (a null BSTR is the empty string).
std::string BstrToAnsi(BSTR text)
{
    // The length comes from the BSTR's own prefix, so embedded NULs survive; for a null pointer it
    // is 0.
    int wideLength = static_cast<int>(SysStringLen(text));
    if (wideLength == 0) return std::string();
    // In a double-byte code page the text can need more bytes than it has characters, hence the
    // measuring call.
    int length = WideCharToMultiByte(CP_ACP, 0, text, wideLength, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, wideLength, &result[0], length, nullptr, nullptr);
    return result;
}

// The VARIANTs of one call and the storage its by-reference arguments point at; frees every
// BSTR it holds, including those a callee put in place of the ones it was given.
class CArgBlock {
public:
    // Every vector gets its final size here, because Set stores pointers to their elements and
    // later growth would leave those dangling.
    explicit CArgBlock(size_t count) : m_args(count), m_i4(count), m_i2(count), m_bstr(count, nullptr)
    {
        for (VARIANT& v : m_args) VariantInit(&v);
    }
    ~CArgBlock()
    {
        for (VARIANT& v : m_args) VariantClear(&v);  // frees by-value BSTRs, not referenced ones
        // Positions that hold no by-reference string are still nullptr, which SysFreeString
        // ignores.
        for (BSTR s : m_bstr) SysFreeString(s);
    }
    CArgBlock(const CArgBlock&) = delete;
    CArgBlock& operator=(const CArgBlock&) = delete;

    // Fills the VARIANT of call position `position` (the array holds them last first).
    bool Set(size_t position, const CDispatchArg& arg)
    {
        // With three arguments, position 0 goes to index 2 and position 2 to index 0.
        VARIANT& v = m_args[m_args.size() - 1 - position];
        switch (arg.kind) {
        case CDispatchArg::Kind::I4:
            if (arg.byRef) {
                // The callee works on this copy; the caller's variable changes only in WriteBack.
                m_i4[position] = arg.i4Var ? *arg.i4Var : 0;
                v.vt = VT_I4 | VT_BYREF;
                v.plVal = reinterpret_cast<LONG*>(&m_i4[position]);
            } else {
                v.vt = VT_I4;
                v.lVal = arg.i4;
            }
            return true;
        case CDispatchArg::Kind::I2:
            if (arg.byRef) {
                m_i2[position] = arg.i2Var ? *arg.i2Var : 0;
                v.vt = VT_I2 | VT_BYREF;
                v.piVal = &m_i2[position];
            } else {
                v.vt = VT_I2;
                v.iVal = arg.i2;
            }
            return true;
        case CDispatchArg::Kind::Bstr:
            if (arg.byRef) {
                m_bstr[position] = AnsiToBstr(arg.textVar ? *arg.textVar : std::string());
                // v is still VT_EMPTY at this point, so the destructor finds nothing to clear in
                // it.
                if (!m_bstr[position]) return false;
                v.vt = VT_BSTR | VT_BYREF;
                v.pbstrVal = &m_bstr[position];
            } else {
                BSTR text = AnsiToBstr(arg.text);
                if (!text) return false;
                v.vt = VT_BSTR;
                v.bstrVal = text;
            }
            return true;
        }
        return false;
    }

    // Copies the by-reference value of call position `position` back into the caller's variable.
    void WriteBack(size_t position, const CDispatchArg& arg) const
    {
        if (!arg.byRef) return;
        switch (arg.kind) {
        case CDispatchArg::Kind::I4:
            if (arg.i4Var) *arg.i4Var = m_i4[position];
            break;
        case CDispatchArg::Kind::I2:
            if (arg.i2Var) *arg.i2Var = m_i2[position];
            break;
        case CDispatchArg::Kind::Bstr:
            // The callee may have replaced the string, so the slot is read again; a null one gives
            // empty text.
            if (arg.textVar) *arg.textVar = BstrToAnsi(m_bstr[position]);
            break;
        }
    }

    VARIANT* Args() { return m_args.empty() ? nullptr : m_args.data(); }

private:
    std::vector<VARIANT> m_args;
    std::vector<int32_t> m_i4;
    std::vector<SHORT> m_i2;
    std::vector<BSTR> m_bstr;
};

// Frees what Invoke put in an EXCEPINFO.
void ClearExcepInfo(EXCEPINFO& info)
{
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrHelpFile);
}

}  // namespace

CDispatchCaller::~CDispatchCaller() { Release(); }

HRESULT CDispatchCaller::Create(const char* progId)
{
    // A second Create first gives up the earlier object and its apartment join.
    Release();
    if (!progId) return E_POINTER;
    HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // RPC_E_CHANGED_MODE means the thread is already in another kind of apartment. The object can
    // still be created, but there is no join to balance.
    if (FAILED(hr) && hr != RPC_E_CHANGED_MODE) return hr;
    // S_FALSE, for a thread that had already joined, counts too: it also needs its CoUninitialize.
    m_comJoined = SUCCEEDED(hr);

    BSTR name = AnsiToBstr(progId);
    CLSID clsid;
    hr = name ? CLSIDFromProgID(name, &clsid) : E_OUTOFMEMORY;
    SysFreeString(name);
    if (SUCCEEDED(hr)) {
        hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                              reinterpret_cast<void**>(&m_dispatch));
    }
    if (FAILED(hr)) {
        m_dispatch = nullptr;
        // With no object to release, this only undoes the apartment join.
        Release();
    }
    return hr;
}

void CDispatchCaller::Attach(IDispatch* dispatch)
{
    // Taken before Release, since attaching the object already held could otherwise drop its last
    // reference.
    if (dispatch) dispatch->AddRef();
    Release();
    m_dispatch = dispatch;
}

void CDispatchCaller::Release()
{
    // The object goes before CoUninitialize, which may unload the DLL its code lives in.
    if (m_dispatch) m_dispatch->Release();
    m_dispatch = nullptr;
    if (m_comJoined) CoUninitialize();
    m_comJoined = false;
}

HRESULT CDispatchCaller::Invoke(DISPID id, std::initializer_list<CDispatchArg> args, VARIANT& result)
{
    m_lastArgError = -1;
    if (!m_dispatch) return E_HANDLE;

    CArgBlock block(args.size());
    size_t position = 0;
    for (const CDispatchArg& arg : args) {
        if (!block.Set(position++, arg)) return E_OUTOFMEMORY;
    }
    DISPPARAMS params = {};
    params.rgvarg = block.Args();
    params.cArgs = static_cast<UINT>(args.size());

    EXCEPINFO exception = {};
    UINT argError = static_cast<UINT>(-1);
    HRESULT hr = m_dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result,
                                    &exception, &argError);
    // Run before the strings are freed, so that those it adds are freed as well.
    if (hr == DISP_E_EXCEPTION && exception.pfnDeferredFillIn) exception.pfnDeferredFillIn(&exception);
    ClearExcepInfo(exception);
    if (FAILED(hr)) {
        // argError is an index into the reversed array: with three arguments, 2 means the first
        // one, position 0. The bound also rejects the initial value when the callee reported no
        // index.
        if ((hr == DISP_E_TYPEMISMATCH || hr == DISP_E_PARAMNOTFOUND) && argError < args.size()) {
            m_lastArgError = static_cast<int>(args.size() - 1 - argError);
        }
        // Cleared here so that CallI4 and CallBstr can return at once on failure.
        VariantClear(&result);
        return hr;
    }

    position = 0;
    for (const CDispatchArg& arg : args) block.WriteBack(position++, arg);
    return hr;
}

HRESULT CDispatchCaller::Call(DISPID id, std::initializer_list<CDispatchArg> args)
{
    VARIANT r;
    VariantInit(&r);
    HRESULT hr = Invoke(id, args, r);
    VariantClear(&r);
    return hr;
}

// Converts whatever the method returned to a 32-bit integer, so the text "42" gives 42. On failure
// result keeps its old value, but by-reference arguments are already written back when only the
// conversion fails.
HRESULT CDispatchCaller::CallI4(DISPID id, std::initializer_list<CDispatchArg> args, int32_t& result)
{
    VARIANT r;
    VariantInit(&r);
    HRESULT hr = Invoke(id, args, r);
    if (FAILED(hr)) return hr;
    // A call that returns nothing has no status: that is no success either.
    hr = (r.vt == VT_EMPTY) ? DISP_E_TYPEMISMATCH : VariantChangeType(&r, &r, 0, VT_I4);
    if (SUCCEEDED(hr)) result = r.lVal;
    VariantClear(&r);
    return hr;
}

HRESULT CDispatchCaller::CallBstr(DISPID id, std::initializer_list<CDispatchArg> args, std::string& result)
{
    VARIANT r;
    VariantInit(&r);
    HRESULT hr = Invoke(id, args, r);
    if (FAILED(hr)) return hr;
    // VT_EMPTY is ruled out first because VariantChangeType would turn it into an empty string and
    // report success.
    hr = (r.vt == VT_EMPTY) ? DISP_E_TYPEMISMATCH : VariantChangeType(&r, &r, 0, VT_BSTR);
    if (SUCCEEDED(hr)) result = BstrToAnsi(r.bstrVal);
    VariantClear(&r);
    return hr;
}
