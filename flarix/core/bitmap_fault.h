// Why a bitmap file cannot be converted, sorted into the causes a user can act on. The rule is the
// conversion's own: the file opened within kMaxBmpFileBytes, then its headers, its size in pixels
// and all of its run-length data checked (CBmpBandReader::Open). The control applies it to every
// bitmap it converts; the logo tools apply it to say which listed bitmap an upload could not read.
#pragma once
#include "bmp_layout.h"
#include "bmp_reader.h"
#include <cstdint>

namespace flarix {

enum class BitmapFault {
    None,          // the conversion reads it
    Missing,       // no file at the path
    InUse,         // another program holds it open
    NoAccess,      // opening it is denied
    NotOpened,     // it cannot be opened for another reason (systemError)
    FileTooLarge,  // the file holds more bytes than the control reads (fileBytes)
    TooManyPixels, // more pixels than the control reads (claims.width x claims.height)
    Damaged,       // headers or pixel data cut short or impossible (error)
    NotBitmap,     // not a Windows bitmap at all
    Unsupported,   // a bit depth or compression the control does not convert (claims)
};

struct BitmapDiagnosis {
    BitmapFault fault = BitmapFault::None;
    BmpError error = BmpError::None; // the reader's verdict on the file's bytes
    BmpClaims claims;                // what its headers say; the image's size when fault is None
    uint64_t fileBytes = 0;
    uint32_t systemError = 0;        // the open's error code, for the faults of opening
};

// The fault of the reader's verdict on a file that was opened.
BitmapFault FaultOfBmpError(BmpError e, const BmpClaims& claims);

// Opens the reader on a file by the conversion's rule; fault None when it is ready to read rows.
BitmapDiagnosis OpenBitmapReader(IByteSource& file, CBmpBandReader& reader);

} // namespace flarix
