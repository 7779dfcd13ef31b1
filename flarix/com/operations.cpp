// The table of the control's operations.
#include "operations.h"

namespace flarix_com {

namespace {

// The constants name recurring argument kinds, and the table combines them into one signature per
// operation. Both FindOperation overloads scan the table in order and return a pointer to its
// static row, so callers must not free it.
constexpr Parameter kI4{VT_I4};
constexpr Parameter kI4Out{VT_I4, TextRole::None, true};
constexpr Parameter kI2{VT_I2};
constexpr Parameter kBitmap{VT_BSTR, TextRole::BitmapPath};
constexpr Parameter kPrinter{VT_BSTR, TextRole::PrinterName};
constexpr Parameter kFileList{VT_BSTR, TextRole::FileList};

// The count must match the parameters listed, because the unused slots of the nine are zero-filled
// and would read as arguments of type VT_EMPTY.
const Operation kOperations[] = {
    {kGetBitmapInfo, L"GetBitmapInfo", ResultKind::None, 4, {kBitmap, kI4Out, kI4Out, kI4Out}},
    {kNvImageCommand, L"NvImageCommand", ResultKind::Status, 5, {kI4, kPrinter, kI4, kI4, kI4}},
    {kConvertImageNoRotation, L"ConvertImageNoRotation", ResultKind::Path, 4, {kBitmap, kI2, kI2, kI2}},
    {kUploadNvImageList, L"UploadNvImageList", ResultKind::Status, 6, {kI4, kPrinter, kFileList, kI4, kI4, kI4}},
    {kConvertImage, L"ConvertImage", ResultKind::Path, 5, {kBitmap, kI2, kI2, kI2, kI2}},
    {kUploadNvImage, L"UploadNvImage", ResultKind::Status, 9,
     {kI4, kPrinter, kFileList, kI2, kI2, kI2, kI2, kI2, kI2}},
    {kSaveOptions, L"SaveOptions", ResultKind::Status, 6, {kI4, kPrinter, kI2, kI2, kI2, kI2}},
    {kPrintSample, L"PrintSample", ResultKind::Status, 2, {kI4, kPrinter}},
};

} // namespace

const Operation* FindOperation(DISPID id)
{
    for (const Operation& op : kOperations)
        if (op.id == id) return &op;
    return nullptr;
}

const Operation* FindOperation(const wchar_t* name)
{
    if (!name) return nullptr;
    // The comparison is ordinal, so a name matches the same way under every user locale; -1 marks
    // both strings as null-terminated.
    for (const Operation& op : kOperations)
        if (CompareStringOrdinal(op.name, -1, name, -1, TRUE) == CSTR_EQUAL) return &op;
    return nullptr;
}

} // namespace flarix_com
