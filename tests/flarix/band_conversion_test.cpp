// The conversion band by band: the file is read in bounded stretches and each byte about once
// (run-length data twice), rows reach a sink in order in whole bytes of rows, and a file that fails
// or a sink that refuses half way stops the conversion with its reason.
#include "bmp_fixture.h"
#include "core/bmp_reader.h"
#include "core/conversion.h"
#include "core/device_status.h"
#include "core/nv_commands.h"
#include <gtest/gtest.h>
#include <algorithm>

using namespace flarix;
using namespace flarix_test;

namespace {

// A file in memory that notes every read and can fail from a given offset on.
class CWatchedSource : public IByteSource {
public:
    explicit CWatchedSource(const std::vector<uint8_t>& bytes) : m_memory(bytes.data(), bytes.size()) {}
    uint64_t Size() const override { return m_memory.Size(); }
    // The request is noted before it can fail, so refused reads count towards largest and total as
    // well.
    bool ReadAt(uint64_t offset, uint8_t* data, size_t size) override
    {
        largest = std::max(largest, size);
        total += size;
        // A read that only crosses failFrom fails whole: with failFrom 100, a read of 20 bytes at
        // 90 is refused although its first 10 lie before the limit.
        if (offset + size > failFrom) return false;
        return m_memory.ReadAt(offset, data, size);
    }
    size_t largest = 0;
    uint64_t total = 0;
    uint64_t failFrom = UINT64_MAX;

private:
    CMemorySource m_memory;
};

// Notes the bands it gets; refuses the band that starts at refuseAt.
class CBandLog : public IMonoRowSink {
public:
    // A refused band is not logged, so bands.back() is the last one accepted.
    bool PutRows(int32_t first, int32_t count, const uint8_t*) override
    {
        if (first == refuseAt) return false;
        bands.push_back({first, count});
        return true;
    }
    std::vector<std::pair<int32_t, int32_t>> bands;
    // Bands start at row 0 or later, so -1 refuses none.
    int32_t refuseAt = -1;
};

Picture Gradient(int w, int h)
{
    std::vector<uint8_t> greys;
    // The sum wraps at 256: pixel (40, 2) is 280 + 6 = 286, which gives grey 30.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) greys.push_back((uint8_t)((x * 7 + y * 3) % 256));
    return GreyPicture(w, h, greys);
}

// The palette must hold every grey of the picture, since MakeBmp throws for a colour it can't
// find. Absolute runs store each pixel, so the file stays about as large as the image and the read
// limits mean something.
BmpForm Rle8(const std::vector<Rgb>& palette)
{
    BmpForm f;
    f.bitCount = 8;
    f.pixels = Pixels::RleAbsolute;
    f.palette = palette;
    return f;
}

TEST(BandConversion, ReadsAFileInBoundedStretchesAndEachByteAboutOnce)
{
    std::vector<Rgb> greys;
    // Entry g is grey g, so each gradient value is found and is its own index.
    for (int g = 0; g < 256; ++g) greys.push_back({(uint8_t)g, (uint8_t)g, (uint8_t)g});
    // Run-length data is read twice: checked whole before the first row, then decoded.
    const struct {
        std::vector<uint8_t> bytes;
        uint64_t passes;
    } files[] = {{MakeBmp24(Gradient(1100, 700)), 1}, {MakeBmp(Gradient(2000, 400), Rle8(greys)), 2}};
    for (const auto& [bytes, passes] : files) {
        for (int rotation : {kRotate0, kRotate180}) {
            SCOPED_TRACE(std::to_string(bytes.size()) + " bytes, rotation " + std::to_string(rotation));
            CWatchedSource file(bytes);
            CBmpBandReader reader;
            ASSERT_EQ(reader.Open(file), BmpError::None);
            CBandLog sink;
            ASSERT_EQ(ConvertRows(reader, {kHalftoneThreshold, 5, 0, rotation}, sink), ConvertError::None);
            // For the 24-bit file this is 2310054 / 8 = 288756 bytes, about 87 of its 700 rows of
            // 3300 bytes.
            EXPECT_LE(file.largest, bytes.size() / 8) << "a read of a large part of the file";
            // The extra eighth leaves room for the headers and for small overlaps between reads.
            EXPECT_LE(file.total, passes * bytes.size() + bytes.size() / 8) << "parts of the file read again";
        }
    }
}

TEST(BandConversion, BandsReachTheSinkInOrderInWholeBytesOfRows)
{
    struct Case {
        int width, height, rotation, roll;
    };
    // The numbers are width, height, rotation, roll. The 5 x 3 picture has fewer than eight dots
    // either way, so it can't fill a byte of rows.
    const Case cases[] = {{3000, 301, 0, 0}, {40, 1000, 0, 0}, {200, 50, 1, 0}, {1000, 700, 0, 1}, {5, 3, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const std::vector<uint8_t> bytes = MakeBmp24(Gradient(c.width, c.height));
        CMemorySource file(bytes.data(), bytes.size());
        CBmpBandReader reader;
        ASSERT_EQ(reader.Open(file), BmpError::None);
        // The settings take roll before rotation, the reverse of the order in Case.
        const ConversionSettings s{kHalftoneThreshold, 5, c.roll, c.rotation};
        int32_t w = 0, h = 0;
        ASSERT_EQ(ConvertedSize(c.width, c.height, s, w, h), ConvertError::None);
        CBandLog sink;
        ASSERT_EQ(ConvertRows(reader, s, sink), ConvertError::None);
        ASSERT_GT(sink.bands.size(), 0u);
        // The row where the next band must start; a gap, an overlap or a swapped pair of bands
        // breaks the chain.
        int32_t next = 0;
        for (size_t i = 0; i < sink.bands.size(); ++i) {
            EXPECT_EQ(sink.bands[i].first, next);
            // Only the last band may end within a byte; after any other, the next band would have
            // to share that byte.
            if (i + 1 < sink.bands.size()) {
                EXPECT_EQ(sink.bands[i].second % 8, 0) << "band " << i;
            }
            next += sink.bands[i].second;
        }
        // The total is held against the converted height, since a turn can make it differ from the
        // height of the source.
        EXPECT_EQ(next, h);
        if (c.height == 301) {
            EXPECT_GT(sink.bands.size(), 1u) << "a large image comes in more than one band";
        }
    }
}

TEST(BandConversion, StopsWithTheReasonWhenTheFileFailsOrTheSinkRefusesHalfWay)
{
    const std::vector<uint8_t> bytes = MakeBmp24(Gradient(1000, 600));
    {
        CWatchedSource file(bytes);
        CBmpBandReader reader;
        ASSERT_EQ(reader.Open(file), BmpError::None);
        // Set after Open, so the headers still read well and the failure falls among the pixels.
        // The file is bottom-up, so the top rows lie in the failing half.
        file.failFrom = bytes.size() / 2;
        CBandLog sink;
        EXPECT_EQ(ConvertRows(reader, {kHalftoneIndexedOrder, 5, 0, kRotate0}, sink), ConvertError::ReadFailed);
    }
    for (int rotation : {kRotate90, kRotate180}) {
        CWatchedSource file(bytes);
        CBmpBandReader reader;
        ASSERT_EQ(reader.Open(file), BmpError::None);
        file.failFrom = bytes.size() / 2;
        CBandLog sink;
        EXPECT_EQ(ConvertRows(reader, {kHalftoneIndexedOrder, 5, 1, rotation}, sink), ConvertError::ReadFailed)
            << rotation;
        // Turned by 180 degrees, the output begins with the bottom rows, which come first in the
        // file, so bands may go out before the failure. A quarter turn needs a column through all
        // source rows for its first row.
        EXPECT_TRUE(sink.bands.empty() || rotation == kRotate180) << "a quarter turn reads its source first";
    }
    {
        CMemorySource file(bytes.data(), bytes.size());
        CBmpBandReader reader;
        ASSERT_EQ(reader.Open(file), BmpError::None);
        CBandLog sink;
        // The refusal works only if a band starts exactly at row 256, so the expected WriteFailed
        // also pins that border.
        sink.refuseAt = 256;
        EXPECT_EQ(ConvertRows(reader, {kHalftoneErrorDiffusion, 5, 0, kRotate0}, sink), ConvertError::WriteFailed);
        ASSERT_FALSE(sink.bands.empty());
        EXPECT_LT(sink.bands.back().first, 256) << "no band after the refused one";
    }
}

TEST(NvBlockWriter, CancelLeavesTheJobAsItWasBefore)
{
    // The job already holds bytes, so Cancel has to cut back to them and not just empty the job.
    Bytes job = {0x1C, 'q', 2, 9, 9};
    const Bytes before = job;
    CNvBlockWriter block(job, 100, 20);
    ASSERT_EQ(block.Begin(), kStatusSuccess);
    // 100 dots take 13 bytes and 20 rows take 3 bands of 8, so 312 data bytes follow 4 others.
    EXPECT_EQ(job.size(), before.size() + 4 + 13 * 8 * 3);
    block.Cancel();
    EXPECT_EQ(job, before);
}

} // namespace
