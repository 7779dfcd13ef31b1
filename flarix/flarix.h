// CFlarix: the Flarix control the two logo tools call. Converts logo bitmaps to the printer's
// one-bit image and stores, prints and erases NV images through a Windows printer. The eight
// operations keep the argument order and types of the control's interface (32-bit VT_I4 as
// int32_t, 16-bit VT_I2 as int16_t, strings as ANSI text); every device operation returns a
// DeviceStatus (core/device_status.h, docs/nv-protocol.md).
#pragma once
#include "core/conversion.h"
#include "core/device_jobs.h"
#include "core/device_status.h"
#include "win/raw_printer.h"
#include "win/temp_files.h"
#include <cstdint>
#include <string>

class CFlarix {
public:
    CFlarix();                                      // sends through the Windows spooler
    explicit CFlarix(flarix::IRawPrinter& printer); // sends through the given printer
    ~CFlarix();                                     // deletes every converted bitmap it wrote
    CFlarix(const CFlarix&) = delete;
    CFlarix& operator=(const CFlarix&) = delete;

    // 1. info = bits per pixel (1, 4, 8, 16, 24, 32), height and width in dots; all three 0 when
    //    the file is missing or not a bitmap the control reads.
    void GetBitmapInfo(const std::string& bitmapPath, int32_t& info, int32_t& height, int32_t& width);

    // 2. command 0 prints, 3 erases NV images: first 0 = all, else first alone (last 0) or the
    //    range first..last; printSize 0-3 (print only).
    int32_t NvImageCommand(int32_t command, const std::string& printerName, int32_t first, int32_t printSize,
                           int32_t last);

    // 3. Path of a new one-bit BMP of the converted bitmap; empty when the bitmap cannot be read,
    //    a setting is out of range or the file cannot be written.
    std::string ConvertImageNoRotation(const std::string& bitmapPath, int16_t halftone, int16_t brightness,
                                       int16_t rollPaper);

    // 4. Converts every listed bitmap and stores them as NV images 1, 2, ... (FS q), replacing all.
    int32_t UploadNvImageList(int32_t port, const std::string& printerName, const std::string& fileList,
                              int32_t halftone, int32_t brightness, int32_t rollPaper);

    // 5. As 3, rotated clockwise by rotation x 90 degrees first.
    std::string ConvertImage(const std::string& bitmapPath, int16_t halftone, int16_t brightness,
                             int16_t rollPaper, int16_t rotation);

    // 6. Stores the listed bitmap (kinds 0-2: exactly one; kind 3: 1 to 255) as the feature image
    //    of the kind and selects the margin printing order 1-3.
    int32_t UploadNvImage(int32_t port, const std::string& printerName, const std::string& fileList,
                          int16_t halftone, int16_t brightness, int16_t rollPaper, int16_t rotation,
                          int16_t imageKind, int16_t marginOrder);

    // 7. Switches top logo, bottom logo, watermark and margin message on (1) or off (0).
    int32_t SaveOptions(int32_t port, const std::string& printerName, int16_t topLogo, int16_t bottomLogo,
                        int16_t waterMark, int16_t marginMessage);

    // 8. Prints a sample receipt with the printer's current options.
    int32_t PrintSample(int32_t port, const std::string& printerName);

private:
    std::string Convert(const std::string& bitmapPath, const flarix::ConversionSettings& settings);
    int32_t AppendConverted(std::vector<uint8_t>& job, const std::string& bitmapPath,
                            const flarix::ConversionSettings& settings);

    flarix::IRawPrinter& m_printer;
    flarix::CTempImageFiles m_files;
};
