// The control's eight operations as data: dispatch id, name, the VARIANT type of each argument in
// call order, which by-reference arguments receive a value back, and what a call returns.
#pragma once
#include <windows.h>
#include <oaidl.h>
#include <cstddef>

namespace flarix_com {

// What a text argument names; decides how a text the ANSI code page cannot hold is refused.
enum class TextRole { None, BitmapPath, PrinterName, FileList };

struct Parameter {
    VARTYPE type;                     // VT_I4, VT_I2 or VT_BSTR, after coercion
    TextRole role = TextRole::None;   // VT_BSTR only
    bool output = false;              // written back when passed by reference
};

enum class ResultKind { None, Status, Path };

constexpr size_t kMaxParameters = 9;

struct Operation {
    DISPID id;
    const wchar_t* name;
    ResultKind result;
    size_t count;
    Parameter parameters[kMaxParameters];
};

enum OperationId : DISPID {
    kGetBitmapInfo = 1,
    kNvImageCommand = 2,
    kConvertImageNoRotation = 3,
    kUploadNvImageList = 4,
    kConvertImage = 5,
    kUploadNvImage = 6,
    kSaveOptions = 7,
    kPrintSample = 8,
};

// The operation of a dispatch id; nullptr for an id the control does not have.
const Operation* FindOperation(DISPID id);
// The operation of a name, in any letter case; nullptr for a name the control does not have.
const Operation* FindOperation(const wchar_t* name);

} // namespace flarix_com
