// The causes of a bitmap the conversion cannot read.
#include "bitmap_fault.h"
#include <new>

namespace flarix {

BitmapFault FaultOfBmpError(BmpError e, const BmpClaims& claims)
{
    switch (e) {
    case BmpError::None: return BitmapFault::None;
    case BmpError::NotBmp: return claims.signature ? BitmapFault::Damaged : BitmapFault::NotBitmap;
    case BmpError::Unsupported: return BitmapFault::Unsupported;
    case BmpError::BadDimensions:
        // A size that is no size is a damaged header; a real one is more than the reader takes.
        return claims.width >= 1 && claims.height >= 1 ? BitmapFault::TooManyPixels : BitmapFault::Damaged;
    case BmpError::BadHeader:
    case BmpError::Truncated:
    case BmpError::BadPixelData: return BitmapFault::Damaged;
    }
    return BitmapFault::Damaged;
}

BitmapDiagnosis OpenBitmapReader(IByteSource& file, CBmpBandReader& reader)
{
    BitmapDiagnosis d;
    d.fileBytes = file.Size();
    d.error = reader.Open(file, &d.claims);
    d.fault = FaultOfBmpError(d.error, d.claims);
    return d;
}

BitmapDiagnosis DiagnoseWithinMemory(const std::function<BitmapDiagnosis()>& check)
{
    try {
        return check();
    } catch (const std::bad_alloc&) {
        BitmapDiagnosis d;
        d.fault = BitmapFault::OutOfMemory;
        return d;
    }
}

} // namespace flarix
