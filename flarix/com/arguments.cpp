// Reading, coercing and writing back the arguments of a call.
#include "arguments.h"
#include <cmath>
#include <cwchar>

namespace flarix_com {

namespace {

// The VARIANT a client passed, past any references to VARIANTs (script hosts pass variables so);
// nullptr for a null reference.
const VARIANT* Referenced(const VARIANT* v)
{
    for (int depth = 0; v && v->vt == (VT_BYREF | VT_VARIANT); ++depth) {
        if (depth == 8) return nullptr;
        v = v->pvarVal;
    }
    if (v && (v->vt & VT_BYREF) && !v->byref) return nullptr;
    return v;
}

// The value an argument (already past references to VARIANTs) stands for: the argument itself, or,
// for an object, its default value (DISPID_VALUE read as a property, as the system's conversion
// reads it), as far as objects nest (8 deep). A fetched value is copied into held (the caller
// clears it), out of any reference the object gave; value points at held or at the argument.
// DISP_E_TYPEMISMATCH for a null reference, a null object, an object without a default value and
// objects nested deeper; E_OUTOFMEMORY.
HRESULT ValueOf(const VARIANT* argument, VARIANT& held, const VARIANT*& value)
{
    const VARIANT* v = argument;
    for (int depth = 0; v; ++depth) {
        IDispatch* object = nullptr;
        if (v->vt == VT_DISPATCH)
            object = v->pdispVal;
        else if (v->vt == (VT_DISPATCH | VT_BYREF))
            object = *v->ppdispVal;
        else {
            value = v;
            return S_OK;
        }
        if (!object || depth == 8) return DISP_E_TYPEMISMATCH;
        VARIANT fetched;
        VariantInit(&fetched);
        DISPPARAMS none = {};
        HRESULT hr = object->Invoke(DISPID_VALUE, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &fetched,
                                    nullptr, nullptr);
        // A value given by reference may lie in the object's own storage, and held may hold the
        // object's last reference: the value is copied out before held lets the object go.
        VARIANT copy;
        VariantInit(&copy);
        if (SUCCEEDED(hr)) {
            const VARIANT* given = Referenced(&fetched);
            hr = given ? VariantCopyInd(&copy, const_cast<VARIANT*>(given)) : DISP_E_TYPEMISMATCH;
        }
        VariantClear(&fetched);
        if (FAILED(hr)) return hr == E_OUTOFMEMORY ? hr : DISP_E_TYPEMISMATCH;
        VariantClear(&held); // the object asked, when it was itself a fetched value
        held = copy;
        v = &held;
    }
    return DISP_E_TYPEMISMATCH;
}

// A floating-point NaN where a whole number is asked for. The system's conversion has no rule
// for it (it may give any number), so the argument is refused as one that cannot be converted.
bool NanForInteger(const VARIANT& v, VARTYPE target)
{
    if (target != VT_I2 && target != VT_I4) return false;
    switch (v.vt) {
    case VT_R8: return std::isnan(v.dblVal);
    case VT_R4: return std::isnan(v.fltVal);
    case VT_R8 | VT_BYREF: return std::isnan(*v.pdblVal);
    case VT_R4 | VT_BYREF: return std::isnan(*v.pfltVal);
    default: return false;
    }
}

} // namespace

bool WideToAnsiExact(const wchar_t* wide, size_t length, std::string& text)
{
    if (length == 0) {
        text.clear();
        return true;
    }
    if (length > 0x7fffffff || std::wmemchr(wide, L'\0', length)) return false;
    const int wideLength = static_cast<int>(length);
    const int ansiLength = WideCharToMultiByte(CP_ACP, 0, wide, wideLength, nullptr, 0, nullptr, nullptr);
    if (ansiLength <= 0) return false;
    std::string ansi(static_cast<size_t>(ansiLength), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, wideLength, &ansi[0], ansiLength, nullptr, nullptr);
    // The code page holds the text only when it reads back as the same characters: a character
    // replaced by "?" or by a look-alike ("best fit") would name another file or printer.
    const int backLength = MultiByteToWideChar(CP_ACP, 0, ansi.data(), ansiLength, nullptr, 0);
    if (backLength != wideLength) return false;
    std::wstring back(static_cast<size_t>(backLength), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), ansiLength, &back[0], backLength);
    if (back.compare(0, length, wide, length) != 0) return false;
    text.swap(ansi);
    return true;
}

BSTR AnsiToBstr(const std::string& text)
{
    if (text.empty()) return SysAllocStringLen(L"", 0);
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    BSTR result = SysAllocStringLen(nullptr, static_cast<UINT>(length));
    if (result) MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), result, length);
    return result;
}

CCallArguments::~CCallArguments()
{
    for (VARIANT& v : m_values) VariantClear(&v);
}

HRESULT CCallArguments::Read(const Operation& op, const DISPPARAMS& params, UINT* argError)
{
    m_op = &op;
    m_params = &params;
    if (params.cArgs != op.count) return DISP_E_BADPARAMCOUNT;
    if (op.count > 0 && !params.rgvarg) return E_INVALIDARG;
    for (size_t position = 0; position < op.count; ++position) {
        const UINT index = static_cast<UINT>(op.count - 1 - position); // the array holds them last first
        const Parameter& parameter = op.parameters[position];
        const VARIANT* argument = Referenced(&params.rgvarg[index]);
        VARIANT held;
        VariantInit(&held);
        const VARIANT* source = nullptr;
        const bool missing = argument && argument->vt == VT_ERROR && argument->scode == DISP_E_PARAMNOTFOUND;
        HRESULT hr = missing ? DISP_E_PARAMNOTFOUND : ValueOf(argument, held, source);
        // The NaN rule holds for an object's default value as for a number passed itself.
        if (SUCCEEDED(hr))
            hr = NanForInteger(*source, parameter.type)
                     ? DISP_E_TYPEMISMATCH
                     : VariantChangeType(&m_values[position], const_cast<VARIANT*>(source), 0, parameter.type);
        VariantClear(&held);
        if (hr == E_OUTOFMEMORY) return hr;
        if (FAILED(hr)) {
            if (argError) *argError = index;
            return hr == DISP_E_PARAMNOTFOUND ? hr : DISP_E_TYPEMISMATCH;
        }
        if (parameter.type == VT_BSTR) {
            const BSTR text = m_values[position].bstrVal;
            m_representable[position] = WideToAnsiExact(text, SysStringLen(text), m_texts[position]);
        }
    }
    return S_OK;
}

TextRole CCallArguments::RefusedText() const
{
    for (size_t position = 0; position < m_op->count; ++position)
        if (m_op->parameters[position].type == VT_BSTR && !m_representable[position])
            return m_op->parameters[position].role;
    return TextRole::None;
}

void CCallArguments::WriteBack(size_t position, int32_t value) const
{
    if (!m_op->parameters[position].output) return;
    VARIANT* target = &m_params->rgvarg[m_op->count - 1 - position];
    for (int depth = 0; target->vt == (VT_BYREF | VT_VARIANT); ++depth) {
        VARIANT* inner = target->pvarVal;
        if (!inner || depth == 8) return;
        if (!(inner->vt & VT_BYREF)) {
            // A VARIANT variable takes the value with its type.
            VariantClear(inner);
            inner->vt = VT_I4;
            inner->lVal = value;
            return;
        }
        target = inner;
    }
    if (!(target->vt & VT_BYREF) || !target->byref) return; // by value: there is no variable
    const VARTYPE type = target->vt & ~VT_BYREF;
    if (type == VT_I4) {
        *target->plVal = value;
        return;
    }
    VARIANT converted;
    VariantInit(&converted);
    converted.vt = VT_I4;
    converted.lVal = value;
    if (FAILED(VariantChangeType(&converted, &converted, 0, type))) return;
    switch (type) {
    case VT_I2: *target->piVal = converted.iVal; break;
    case VT_INT: *target->pintVal = converted.intVal; break;
    case VT_R4: *target->pfltVal = converted.fltVal; break;
    case VT_R8: *target->pdblVal = converted.dblVal; break;
    case VT_BSTR:
        SysFreeString(*target->pbstrVal);
        *target->pbstrVal = converted.bstrVal;
        converted.vt = VT_EMPTY;
        break;
    default: break; // a variable of another type is left as it was
    }
    VariantClear(&converted);
}

} // namespace flarix_com
