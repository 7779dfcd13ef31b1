// CFlarixControl: the logo list tool's hold on the Flarix control (kFlarixProgId), reached
// late-bound through IDispatch. One member per call the tool makes (dispatch ids 1-4); each passes
// its arguments in the control's order, typed and by value or by reference as the tool's call
// sites give them (the caller's own variables where by reference). Every member returns false when
// the call itself fails (control not created, Invoke refused); results are then left alone.
#pragma once
#include "bitmap_info_call.h"
#include "dispatch_caller.h"
#include "flarix_host.h"
#include <cstdint>
#include <string>

class CFlarixControl {
public:
    enum DispatchId : DISPID {
        kGetBitmapInfo = kGetBitmapInfoId,
        kNvImageCommand = 2,
        kConvertImageNoRotation = 3,
        kUploadNvImageList = 4,
    };

    HRESULT Create() { return m_caller.Create(kFlarixProgId); }
    // Takes an object the program already holds, in place of Create.
    void Attach(IDispatch* dispatch) { m_caller.Attach(dispatch); }
    bool IsCreated() const { return m_caller.IsCreated(); }
    void Release() { m_caller.Release(); }

    // 1: path by value; info, height and width (dots) by reference.
    bool GetBitmapInfo(const std::string& path, int32_t& info, int32_t& height, int32_t& width);
    // 3: path by reference, then the three settings as 16-bit values; the converted bitmap's path.
    bool ConvertImageNoRotation(std::string& path, int16_t halftone, int16_t bright, int16_t rollPaper,
                                std::string& convertedPath);
    // 4: every argument by reference; the device status.
    bool UploadNvImageList(int32_t& port, std::string& printerName, std::string& fileList, int32_t& halftone,
                           int32_t& bright, int32_t& rollPaper, int32_t& status);
    // 2, printing one image (0: all): port, printer name, number and print size by reference, the
    // last number 0 by value; the device status.
    bool NvImagePrint(int32_t& port, std::string& printerName, int32_t& number, int32_t& printSize, int32_t& status);
    // 2, printing the range first to last: every argument by reference; the device status.
    bool NvImagePrintRange(int32_t& port, std::string& printerName, int32_t& first, int32_t& printSize,
                           int32_t& last, int32_t& status);
    // 2, erasing (0: all): the command 3 by value, printer name, number and print size by
    // reference, the last number 0 by value; the device status.
    bool NvImageErase(std::string& printerName, int32_t& number, int32_t& printSize, int32_t& status);

private:
    CDispatchCaller m_caller;
};
