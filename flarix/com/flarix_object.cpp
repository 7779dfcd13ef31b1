// CFlarixObject: the operations of the control behind IDispatch.
#include "flarix_object.h"
#include "arguments.h"
#include "module.h"
#include "core/device_status.h"
#include <new>

namespace flarix_com {

namespace {

// The status a device operation returns for a text argument the ANSI code page cannot hold,
// without sending anything: no printer of such a name can be opened, and no listed bitmap of
// such a name can be read.
struct TextRefusal {
    TextRole role;
    int32_t status;
};
const TextRefusal kTextRefusals[] = {
    {TextRole::PrinterName, flarix::kStatusOpenFailed},
    {TextRole::FileList, flarix::kStatusBadBitmap},
    {TextRole::BitmapPath, flarix::kStatusBadBitmap},
};

// Roles without an entry in the table get the general bad-argument status.
int32_t RefusalStatus(TextRole role)
{
    for (const TextRefusal& r : kTextRefusals)
        if (r.role == role) return r.status;
    return flarix::kStatusBadArgument;
}

} // namespace

// Both constructors report the object to the module, and the destructor takes it back, so a new
// constructor must call ObjectCreated too.
CFlarixObject::CFlarixObject() { ObjectCreated(); }

CFlarixObject::CFlarixObject(flarix::IRawPrinter& printer) : m_flarix(printer) { ObjectCreated(); }

CFlarixObject::~CFlarixObject() { ObjectDestroyed(); }

HRESULT CFlarixObject::QueryInterface(REFIID riid, void** object)
{
    if (!object) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDispatch) {
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CFlarixObject::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }

ULONG CFlarixObject::Release()
{
    const LONG refs = InterlockedDecrement(&m_refs);
    // The count is returned from the local copy, since m_refs is gone once the object is deleted.
    if (refs == 0) delete this;
    return static_cast<ULONG>(refs);
}

HRESULT CFlarixObject::GetTypeInfoCount(UINT* count)
{
    // Zero tells clients that there is no type information, so they have to go through
    // GetIDsOfNames and Invoke.
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT CFlarixObject::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info) *info = nullptr;
    return DISP_E_BADINDEX;
}

HRESULT CFlarixObject::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids)
{
    if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    if (count == 0) return S_OK;
    if (!names || !ids) return E_POINTER;
    // The first name is the operation's; the operations have no named parameters.
    const Operation* op = FindOperation(names[0]);
    ids[0] = op ? op->id : DISPID_UNKNOWN;
    // Further names would be parameter names, which are unknown here. For a known operation with
    // one parameter name, ids[0] holds the operation's id, ids[1] is DISPID_UNKNOWN and the call
    // returns DISP_E_UNKNOWNNAME.
    for (UINT i = 1; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    return (op && count == 1) ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT CFlarixObject::Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                              EXCEPINFO*, UINT* argError)
{
    // C++ exceptions must not cross the COM boundary, so they are turned into HRESULTs here.
    try {
        if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
        const Operation* op = FindOperation(id);
        // The flag is tested as a bit: a call marked both method and property get is accepted,
        // while a plain property get is refused.
        if (!op || !(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
        DISPPARAMS none = {};
        // A null params counts as a call without arguments; Read then answers DISP_E_BADPARAMCOUNT
        // if the operation has parameters.
        if (!params) params = &none;
        if (params->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
        CCallArguments args;
        HRESULT hr = args.Read(*op, *params, argError);
        if (FAILED(hr)) return hr;
        VARIANT value;
        VariantInit(&value);
        hr = Run(*op, args, value);
        // When the caller wants no result, the value is cleared instead, which frees a returned
        // string.
        if (SUCCEEDED(hr) && result)
            *result = value; // the caller's VARIANT takes the value over
        else
            VariantClear(&value);
        return hr;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

// Needs arguments that Read has accepted. The positions follow the call's order, and I2, I4 or
// Text must match the parameter type in the operation's table, because each reads a different
// member. A refused text does not fail the call: the device call is skipped and S_OK comes back
// with a status or an empty string. A printer name outside the code page, for example, gives
// kStatusOpenFailed.
HRESULT CFlarixObject::Run(const Operation& op, const CCallArguments& a, VARIANT& result)
{
    const TextRole refused = a.RefusedText();
    const bool run = refused == TextRole::None;
    int32_t status = run ? flarix::kStatusSuccess : RefusalStatus(refused);
    std::string path;
    switch (op.id) {
    case kGetBitmapInfo: {
        int32_t info = 0, height = 0, width = 0;
        // If the path was refused, the three zeros are still written back, so the caller's
        // variables do not keep old values. This operation leaves result empty.
        if (run) m_flarix.GetBitmapInfo(a.Text(0), info, height, width);
        a.WriteBack(1, info);
        a.WriteBack(2, height);
        a.WriteBack(3, width);
        return S_OK;
    }
    case kNvImageCommand:
        if (run) status = m_flarix.NvImageCommand(a.I4(0), a.Text(1), a.I4(2), a.I4(3), a.I4(4));
        break;
    case kConvertImageNoRotation:
        if (run) path = m_flarix.ConvertImageNoRotation(a.Text(0), a.I2(1), a.I2(2), a.I2(3));
        break;
    case kUploadNvImageList:
        if (run) status = m_flarix.UploadNvImageList(a.I4(0), a.Text(1), a.Text(2), a.I4(3), a.I4(4), a.I4(5));
        break;
    case kConvertImage:
        if (run) path = m_flarix.ConvertImage(a.Text(0), a.I2(1), a.I2(2), a.I2(3), a.I2(4));
        break;
    case kUploadNvImage:
        if (run)
            status = m_flarix.UploadNvImage(a.I4(0), a.Text(1), a.Text(2), a.I2(3), a.I2(4), a.I2(5), a.I2(6),
                                            a.I2(7), a.I2(8));
        break;
    case kSaveOptions:
        if (run) status = m_flarix.SaveOptions(a.I4(0), a.Text(1), a.I2(2), a.I2(3), a.I2(4), a.I2(5));
        break;
    case kPrintSample:
        if (run) status = m_flarix.PrintSample(a.I4(0), a.Text(1));
        break;
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
    // The table's result kind decides what is returned, so an operation that sets path must not be
    // listed with ResultKind::Status.
    if (op.result == ResultKind::Status) {
        result.vt = VT_I4;
        result.lVal = status;
        return S_OK;
    }
    BSTR text = AnsiToBstr(path);
    // An empty path still gives a valid empty BSTR, so null here means only that memory ran out.
    if (!text) return E_OUTOFMEMORY;
    result.vt = VT_BSTR;
    result.bstrVal = text;
    return S_OK;
}

} // namespace flarix_com
