// Bitmap files opened by the conversion's rule.
#include "bitmap_file.h"
#include <windows.h>

namespace flarix {
namespace {

// Opens a bitmap for conversion and turns each failure into a diagnosis. The system's error code
// is looked up in a table, with a second look at the path itself when access was denied. Once the
// file is open, the verdict comes from OpenBitmapReader. DiagnoseBitmapFile runs the same steps on
// a source and reader of its own, which close when it returns.
struct OpenErrorFault {
    DWORD error;
    BitmapFault fault;
};

const OpenErrorFault kOpenErrorFaults[] = {
    {ERROR_FILE_NOT_FOUND, BitmapFault::Missing},      {ERROR_PATH_NOT_FOUND, BitmapFault::Missing},
    {ERROR_INVALID_NAME, BitmapFault::BadName},        {ERROR_BAD_PATHNAME, BitmapFault::BadName},
    {ERROR_FILENAME_EXCED_RANGE, BitmapFault::BadName}, {ERROR_DIRECTORY, BitmapFault::BadName},
    {ERROR_INVALID_DRIVE, BitmapFault::NoDrive},       {ERROR_BAD_NETPATH, BitmapFault::NoDrive},
    {ERROR_BAD_NET_NAME, BitmapFault::NoDrive},        {ERROR_BAD_UNIT, BitmapFault::NoDrive},
    {ERROR_SHARING_VIOLATION, BitmapFault::InUse},     {ERROR_LOCK_VIOLATION, BitmapFault::InUse},
    {ERROR_ACCESS_DENIED, BitmapFault::NoAccess},
};

// Opening a folder as a file is denied: a path that names a folder is told as one.
BitmapFault FaultOfOpen(const std::string& path, uint32_t systemError)
{
    const BitmapFault fault = FaultOfOpenError(systemError);
    // Just one code in the table, ERROR_ACCESS_DENIED, gives NoAccess, so the extra query is made
    // for that code alone.
    if (fault != BitmapFault::NoAccess) return fault;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set and would pass the directory test, so it is ruled
    // out first.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) ? BitmapFault::Folder
                                                                                              : fault;
}

} // namespace

BitmapFault FaultOfOpenError(uint32_t systemError)
{
    for (const OpenErrorFault& f : kOpenErrorFaults)
        if (f.error == systemError) return f.fault;
    // Codes outside the table end here, such as the ERROR_BUSY of a source that is opened twice.
    return BitmapFault::NotOpened;
}

BitmapDiagnosis OpenBitmapFile(const std::string& path, CFileSource& file, CBmpBandReader& reader)
{
    BitmapDiagnosis d;
    switch (file.Open(path, kMaxBmpFileBytes, &d.systemError)) {
    case CFileSource::OpenResult::NotOpened: d.fault = FaultOfOpen(path, d.systemError); return d;
    case CFileSource::OpenResult::TooLarge:
        d.fault = BitmapFault::FileTooLarge;
        // The source records its size before it refuses the file, so the diagnosis can report it.
        d.fileBytes = file.Size();
        return d;
    case CFileSource::OpenResult::Opened: break;
    }
    return OpenBitmapReader(file, reader);
}

BitmapDiagnosis DiagnoseBitmapFile(const std::string& path)
{
    return DiagnoseWithinMemory([&path] {
        CFileSource file;
        CBmpBandReader reader;
        return OpenBitmapFile(path, file, reader);
    });
}

} // namespace flarix
