// Why a bitmap file cannot be converted, sorted into the causes a user can act on. The rule is the
// conversion's own: the file opened within kMaxBmpFileBytes, then its headers, its size in pixels
// and all of its run-length data checked (CBmpBandReader::Open). Run-length data reads as Windows
// draws it: what runs past a row's end is dropped, a delta past the last row ends the image, and
// pixels the data skips are palette colour 0; data that ends before an end-of-bitmap mark or the
// end of line of the image's last row is damaged. The control applies the rule to every bitmap it
// converts; the logo tools apply it to say which listed bitmap an upload could not read, and to
// keep a preview's original picture only of a bitmap that reads.
#pragma once
#include "bmp_layout.h"
#include "bmp_reader.h"
#include <cstdint>
#include <functional>

namespace flarix {

enum class BitmapFault {
    None,          // the conversion reads it
    Missing,       // no file at the path
    BadName,       // the path is no valid file name (systemError)
    NoDrive,       // its drive or network share is not there (systemError)
    Folder,        // the path names a folder
    InUse,         // another program holds it open
    NoAccess,      // opening it is denied
    NotOpened,     // it cannot be opened for another reason (systemError)
    FileTooLarge,  // the file holds more bytes than the control reads (fileBytes)
    TooManyPixels, // more pixels than the control reads (claims.width x claims.height)
    Damaged,       // headers or pixel data cut short or impossible (error)
    NotBitmap,     // not a Windows bitmap at all
    Unsupported,   // a bit depth or compression the control does not convert (claims)
    OutOfMemory,   // the process had not the memory to check it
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

// Runs a check (the opening of a file and its reader); fault OutOfMemory when the memory it
// needs is not there, so that a check that could not be made is never taken for a sound file.
BitmapDiagnosis DiagnoseWithinMemory(const std::function<BitmapDiagnosis()>& check);

} // namespace flarix
