// Fuzz target of the BMP reader (libFuzzer interface). Every input that decodes also goes through
// the conversion, the one-bit writer and the NV image encoder, when it is small: once from a grey
// image in memory and once band by band from the file, as the control converts.
#include "../bmp_fixture.h"
#include "core/bmp_reader.h"
#include "core/conversion.h"
#include "core/device_status.h"
#include "core/mono_bmp_writer.h"
#include "core/nv_commands.h"
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace flarix;
    BmpInfo info;
    GreyImage grey;
    // Headers claiming a large image are checked but not decoded: decoding them only costs time.
    const BmpError header = ReadBmpInfo(data, size, info);
    if (header == BmpError::None && (int64_t)info.width * info.height > 1 << 20) return 0;
    if (ReadBmpGrey(data, size, grey) != BmpError::None || header != BmpError::None) return 0;
    if ((int64_t)grey.width * grey.height > 256 * 256) return 0;
    const int32_t pick = size > 0 ? data[size - 1] : 0;
    MonoImage mono;
    ConversionSettings s{pick % 3, (pick / 3) % 11, (pick >> 7) & 1, (pick >> 5) & 3};
    const int64_t w = s.rotation & 1 ? grey.height : grey.width, h = s.rotation & 1 ? grey.width : grey.height;
    if (576 * (576 * h / w) > 1 << 17) s.rollPaper = 0; // fits taller than 227 dots only cost time
    if (ConvertToMono(grey, s, mono) != ConvertError::None) return 0;
    const std::vector<uint8_t> bmp = WriteMonoBmp(mono);
    Bytes job;
    AppendNvImageBlock(job, mono);

    CMemorySource file(data, size);
    CBmpBandReader reader;
    if (reader.Open(file) != BmpError::None) std::abort(); // decoded whole, so it opens
    std::vector<uint8_t> bandBmp;
    CMemorySink bandFile(bandBmp);
    CMonoBmpWriter writer(bandFile, mono.width, mono.height);
    Bytes bandJob;
    CNvBlockWriter block(bandJob, mono.width, mono.height);
    const bool fits = block.Begin() == kStatusSuccess;
    CMonoRowTee both(writer, block);
    if (!writer.Begin() || ConvertRows(reader, s, fits ? static_cast<IMonoRowSink&>(both) : writer) != ConvertError::None)
        std::abort();
    if (bandBmp != bmp || (fits && bandJob != job)) std::abort(); // the two roads make the same bytes
    return 0;
}

// Seeds: one small bitmap of each form the reader knows.
std::vector<std::vector<uint8_t>> FuzzSeeds()
{
    using namespace flarix_test;
    const std::vector<Rgb> colours = {kBlack, kWhite, kRed, kGreen, kBlue};
    std::vector<Rgb> palette16(16, kBlue), palette256(256, kBlue);
    for (size_t i = 0; i < colours.size(); ++i) palette16[i] = palette256[i] = colours[i];
    std::vector<std::vector<uint8_t>> seeds;
    auto add = [&](int bits, Header h, Pixels px, bool topDown, std::vector<Rgb> palette) {
        BmpForm f;
        f.bitCount = bits;
        f.header = h;
        f.pixels = px;
        f.topDown = topDown;
        f.palette = std::move(palette);
        if (px == Pixels::BitFields) {
            f.masks[0] = bits == 16 ? 0xF800 : 0xFF0000;
            f.masks[1] = bits == 16 ? 0x07E0 : 0x00FF00;
            f.masks[2] = bits == 16 ? 0x001F : 0x0000FF;
        }
        seeds.push_back(MakeBmp(Pattern(7, 5, bits == 1 ? std::vector<Rgb>{kBlack, kWhite} : colours), f));
    };
    add(1, Header::Info, Pixels::Rgb, false, {kBlack, kWhite});
    add(1, Header::Core, Pixels::Rgb, true, {kBlack, kWhite});
    add(4, Header::Info, Pixels::Rgb, true, palette16);
    add(4, Header::Info, Pixels::Rle, false, palette16);
    add(4, Header::Info, Pixels::RleAbsolute, false, palette16);
    add(8, Header::Info, Pixels::Rgb, false, palette256);
    add(8, Header::Info, Pixels::Rle, false, palette256);
    add(8, Header::Info, Pixels::RleAbsolute, false, palette256);
    add(16, Header::Info, Pixels::Rgb, false, {});
    add(16, Header::V4, Pixels::BitFields, false, {});
    add(24, Header::Info, Pixels::Rgb, true, {});
    add(24, Header::Core, Pixels::Rgb, false, {});
    add(32, Header::V5, Pixels::BitFields, false, {});
    add(32, Header::Info, Pixels::Rgb, false, {});
    return seeds;
}
