// A bitmap file opened for conversion by the control's reading rule (core/bitmap_fault.h), with the
// cause when it cannot be: the conversions and uploads open their bitmaps here, and the logo tools
// ask it why an upload could not read one.
#pragma once
#include "core/bitmap_fault.h"
#include "core/bmp_reader.h"
#include "win/file_source.h"
#include <cstdint>
#include <string>

namespace flarix {

// The fault of a file that cannot be opened, from the system's error code.
BitmapFault FaultOfOpenError(uint32_t systemError);

// Opens the file and the reader on it; fault None when the reader is ready to read rows.
BitmapDiagnosis OpenBitmapFile(const std::string& path, CFileSource& file, CBmpBandReader& reader);

// The same check on its own: opens, checks and closes the file; fault OutOfMemory when the process
// has not the memory the check needs.
BitmapDiagnosis DiagnoseBitmapFile(const std::string& path);

} // namespace flarix
