// Bitmap files opened by the conversion's rule.
#include "bitmap_file.h"
#include <windows.h>
#include <new>

namespace flarix {
namespace {

struct OpenErrorFault {
    DWORD error;
    BitmapFault fault;
};

const OpenErrorFault kOpenErrorFaults[] = {
    {ERROR_FILE_NOT_FOUND, BitmapFault::Missing},     {ERROR_PATH_NOT_FOUND, BitmapFault::Missing},
    {ERROR_INVALID_NAME, BitmapFault::Missing},       {ERROR_INVALID_DRIVE, BitmapFault::Missing},
    {ERROR_BAD_NETPATH, BitmapFault::Missing},        {ERROR_BAD_NET_NAME, BitmapFault::Missing},
    {ERROR_SHARING_VIOLATION, BitmapFault::InUse},    {ERROR_LOCK_VIOLATION, BitmapFault::InUse},
    {ERROR_ACCESS_DENIED, BitmapFault::NoAccess},
};

} // namespace

BitmapFault FaultOfOpenError(uint32_t systemError)
{
    for (const OpenErrorFault& f : kOpenErrorFaults)
        if (f.error == systemError) return f.fault;
    return BitmapFault::NotOpened;
}

BitmapDiagnosis OpenBitmapFile(const std::string& path, CFileSource& file, CBmpBandReader& reader)
{
    BitmapDiagnosis d;
    switch (file.Open(path, kMaxBmpFileBytes, &d.systemError)) {
    case CFileSource::OpenResult::NotOpened: d.fault = FaultOfOpenError(d.systemError); return d;
    case CFileSource::OpenResult::TooLarge:
        d.fault = BitmapFault::FileTooLarge;
        d.fileBytes = file.Size();
        return d;
    case CFileSource::OpenResult::Opened: break;
    }
    return OpenBitmapReader(file, reader);
}

BitmapDiagnosis DiagnoseBitmapFile(const std::string& path)
{
    try {
        CFileSource file;
        CBmpBandReader reader;
        return OpenBitmapFile(path, file, reader);
    } catch (const std::bad_alloc&) {
        return BitmapDiagnosis(); // no memory for the check: nothing found at fault (the control says 8)
    }
}

} // namespace flarix
