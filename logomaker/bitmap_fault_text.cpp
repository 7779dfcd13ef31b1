// The sentence that gives why the conversion cannot read a bitmap file.
#include "bitmap_fault_text.h"
#include "core/images.h"
#include <cstdint>
#include <initializer_list>

namespace {

using flarix::BitmapDiagnosis;
using flarix::BitmapFault;

// Pairs a header's compression value with the words shown for it; UnsupportedForm searches the
// table by value, so the order of rows does not matter.
struct CompressionName {
    uint32_t compression;
    const char* name;
};

const CompressionName kCompressionNames[] = {
    {flarix::kBiRgb, "uncompressed pixels"},       {flarix::kBiRle8, "RLE8 compression"},
    {flarix::kBiRle4, "RLE4 compression"},         {flarix::kBiBitfields, "bit-field pixels"},
    {4, "JPEG compression"},                       {5, "PNG compression"},
    {6, "alpha bit-field pixels"},                 {11, "CMYK pixels"},
    {12, "CMYK RLE8 compression"},                 {13, "CMYK RLE4 compression"},
};

// "JPEG compression", "RLE8 compression at 4 bits per pixel", "2 bits per pixel": the form that the
// headers give and the reader does not convert.
std::string UnsupportedForm(const flarix::BmpClaims& c)
{
    // Stays null for a value that the table lacks, which the steps below report by number.
    const CompressionName* named = nullptr;
    for (const CompressionName& n : kCompressionNames)
        if (n.compression == c.compression) named = &n;
    // Tested before the depth, because a JPEG or PNG bitmap may give 0 bits per pixel and would
    // otherwise be reported as "0 bits per pixel".
    if (named && c.compression > flarix::kBiBitfields) return named->name;  // whatever the depth
    const std::string depth = std::to_string(c.bitCount) + " bits per pixel";
    bool knownDepth = false;
    for (int32_t d : {1, 4, 8, 16, 24, 32}) knownDepth = knownDepth || d == c.bitCount;
    // An unknown depth outranks the compression: 2 bits per pixel with compression 7 gives "2 bits
    // per pixel", while 24 bits with 7 gives "compression 7".
    if (!knownDepth) return depth;
    if (!named) return "compression " + std::to_string(c.compression);
    const bool runLength = c.compression == flarix::kBiRle8 || c.compression == flarix::kBiRle4;
    // Tested before the general form, since RLE8 at 8 bits per pixel would otherwise be named
    // without the row order that sets it apart.
    if (runLength && c.topDown) return std::string(named->name) + " with its rows top down";
    return std::string(named->name) + " at " + depth;
}

std::string DamageText(const BitmapDiagnosis& d)
{
    // Only two errors get wording of their own; every other one falls to the default and is blamed
    // on the headers.
    switch (d.error) {
    case flarix::BmpError::Truncated:
        // The formRead flag tells how far reading got: when set, the headers were read and the
        // image data is what falls short.
        return d.claims.formRead ? "It is damaged: the file ends before its image data does."
                                 : "It is damaged: the file ends within its headers.";
    case flarix::BmpError::BadPixelData:
        return "It is damaged: its compressed image data ends before the image does.";
    default: return "It is damaged: its headers are not those of a whole bitmap.";
    }
}

// The sentence on what keeps the conversion from reading a bitmap.
std::string FaultText(const BitmapDiagnosis& d)
{
    // Each case but None returns its sentence; None breaks out to the empty string at the end.
    // There is no default, so a new fault value without a case here would also give an empty text.
    switch (d.fault) {
    case BitmapFault::None: break;
    case BitmapFault::Missing: return "It is missing: there is no file at this path.";
    case BitmapFault::BadName: return "It cannot be opened: this path is not a valid file name.";
    case BitmapFault::NoDrive: return "It cannot be opened: the drive or network share of this path cannot be found.";
    case BitmapFault::Folder: return "It is a folder, not a bitmap file.";
    case BitmapFault::InUse: return "It cannot be opened: another program holds it open.";
    case BitmapFault::NoAccess: return "It cannot be opened: access to it is denied.";
    case BitmapFault::NotOpened: return "It cannot be opened (Windows error " + std::to_string(d.systemError) + ").";
    case BitmapFault::FileTooLarge:
        // The limit is put in from the constant, so the sentence follows a change to it; the same
        // holds for the pixel limits below.
        return "The file holds " + std::to_string(d.fileBytes) + " bytes, more than the printer control reads (at most " +
               std::to_string(flarix::kMaxBmpFileBytes) + " bytes).";
    case BitmapFault::TooManyPixels:
        return "It is " + std::to_string(d.claims.width) + " x " + std::to_string(d.claims.height) +
               " pixels, more than the printer control reads (at most " + std::to_string(flarix::kMaxImageSide) +
               " pixels a side and " + std::to_string(flarix::kMaxImagePixels) + " pixels in all).";
    case BitmapFault::Damaged: return DamageText(d);
    case BitmapFault::NotBitmap: return "It is not a bitmap (BMP) file, the only form the printer control converts.";
    case BitmapFault::Unsupported:
        // UnsupportedForm returns a bare phrase, so the full stop is added here.
        return "It is of a form the printer control does not convert: " + UnsupportedForm(d.claims) + ".";
    case BitmapFault::OutOfMemory: return "There is not enough memory to check it.";
    }
    return std::string();
}

} // namespace

std::string BitmapFaultText(const flarix::BitmapDiagnosis& d)
{
    // FaultText is local to this file, and this is its way out. The refusal and conversion
    // messages append the sentence on a line after the bitmap's path, which is why it says "It"
    // and does not name the file.
    return FaultText(d);
}
