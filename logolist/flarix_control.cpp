// CFlarixControl: the calls of the logo list tool.
#include "flarix_control.h"

namespace {
// Turns the logo list tool's operations into late-bound calls on m_caller, each with its typed
// arguments in a fixed order and variables for the results. The returned bool says only whether
// the call went through; what the device answered comes back separately in status, so callers have
// to look at both. Printing and erasing share the id kNvImageCommand and are told apart by the
// first argument: the port by reference for a printout, this 3 by value for an erase. Create or
// Attach has to come before the operations.
constexpr int32_t kCommandErase = 3;
}

bool CFlarixControl::GetBitmapInfo(const std::string& path, int32_t& info, int32_t& height, int32_t& width)
{
    return CallGetBitmapInfo(m_caller, path, info, height, width);
}

bool CFlarixControl::ConvertImageNoRotation(std::string& path, int16_t halftone, int16_t bright, int16_t rollPaper,
                                            std::string& convertedPath)
{
    // path is handed over as the caller's own variable, so a caller that still needs the source
    // name keeps a copy, as frmFlarix::ConvertSelectedItem does.
    return SUCCEEDED(m_caller.CallBstr(kConvertImageNoRotation,
                                       {CDispatchArg::BstrRef(path), CDispatchArg::I2(halftone),
                                        CDispatchArg::I2(bright), CDispatchArg::I2(rollPaper)},
                                       convertedPath));
}

bool CFlarixControl::UploadNvImageList(int32_t& port, std::string& printerName, std::string& fileList,
                                       int32_t& halftone, int32_t& bright, int32_t& rollPaper, int32_t& status)
{
    return SUCCEEDED(m_caller.CallI4(kUploadNvImageList,
                                     {CDispatchArg::I4Ref(port), CDispatchArg::BstrRef(printerName),
                                      CDispatchArg::BstrRef(fileList), CDispatchArg::I4Ref(halftone),
                                      CDispatchArg::I4Ref(bright), CDispatchArg::I4Ref(rollPaper)},
                                     status));
}

bool CFlarixControl::NvImagePrint(int32_t& port, std::string& printerName, int32_t& number, int32_t& printSize,
                                  int32_t& status)
{
    return SUCCEEDED(m_caller.CallI4(kNvImageCommand,
                                     {CDispatchArg::I4Ref(port), CDispatchArg::BstrRef(printerName),
                                      CDispatchArg::I4Ref(number), CDispatchArg::I4Ref(printSize), CDispatchArg::I4(0)},
                                     status));
}

bool CFlarixControl::NvImagePrintRange(int32_t& port, std::string& printerName, int32_t& first, int32_t& printSize,
                                       int32_t& last, int32_t& status)
{
    // Same id and order as NvImagePrint; only the fifth argument differs, here last by reference
    // instead of a constant 0.
    return SUCCEEDED(m_caller.CallI4(kNvImageCommand,
                                     {CDispatchArg::I4Ref(port), CDispatchArg::BstrRef(printerName),
                                      CDispatchArg::I4Ref(first), CDispatchArg::I4Ref(printSize),
                                      CDispatchArg::I4Ref(last)},
                                     status));
}

bool CFlarixControl::NvImageErase(std::string& printerName, int32_t& number, int32_t& printSize, int32_t& status)
{
    // Number 0 gives the argument list 3, printer name, 0, print size, 0, which erases all images.
    return SUCCEEDED(m_caller.CallI4(kNvImageCommand,
                                     {CDispatchArg::I4(kCommandErase), CDispatchArg::BstrRef(printerName),
                                      CDispatchArg::I4Ref(number), CDispatchArg::I4Ref(printSize),
                                      CDispatchArg::I4(0)},
                                     status));
}
