// The protocol decoder of the tests.
#include "nv_decoder.h"

namespace flarix_test {
namespace {

// A cursor over the caller's bytes. It keeps a reference, so the vector must outlive it and stay
// unchanged. Only Take moves m_at, and not past the end, so the subtraction in Take cannot wrap
// around.
class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& b) : m_b(b) {}
    bool Done() const { return m_at >= m_b.size(); }
    // On a short read neither p nor the position changes. On success p points into the vector
    // itself, not at a copy.
    bool Take(size_t n, const uint8_t*& p)
    {
        if (m_b.size() - m_at < n) return false;
        p = m_b.data() + m_at;
        m_at += n;
        return true;
    }
    size_t At() const { return m_at; }

private:
    const std::vector<uint8_t>& m_b;
    size_t m_at = 0;
};

// Reads one size header and its data, for FS q and FS ( V function 1 alike. Each failing return
// uses the comma operator: it sets the reason, then yields false.
bool ReadImage(Reader& r, DecodedImage& img, std::string& error)
{
    const uint8_t* h = nullptr;
    if (!r.Take(4, h)) return error = "image header cut short", false;
    img.widthBytes = h[0] | (h[1] << 8);
    img.heightBytes = h[2] | (h[3] << 8);
    if (img.widthBytes < 1 || img.widthBytes > 1023 || img.heightBytes < 1 || img.heightBytes > 288)
        return error = "image size outside FS q limits", false;
    // widthBytes * 8 columns of heightBytes bytes each. The limits checked above keep this at 1023
    // * 288 * 8 = 2356992 bytes at most, and Take confirms they are there before the image is
    // allocated.
    const size_t k = (size_t)img.widthBytes * img.heightBytes * 8;
    const uint8_t* d = nullptr;
    if (!r.Take(k, d)) return error = "image data cut short", false;
    img.dots = flarix::MonoImage(img.widthBytes * 8, img.heightBytes * 8);
    // Column by column; each column heightBytes bytes from the top; bit 7 is the upper dot.
    for (int x = 0; x < img.dots.width; ++x)
        for (int row = 0; row < img.heightBytes; ++row) {
            // With heightBytes 2, column 3 and row 1 read d[7], which holds dots (3, 8) to (3,
            // 15).
            const uint8_t b = d[(size_t)x * img.heightBytes + row];
            for (int bit = 0; bit < 8; ++bit)
                img.dots.Set(x, row * 8 + bit, (b >> (7 - bit)) & 1);
        }
    return true;
}

} // namespace

// Commands decoded before a failure stay in the list, and error is written only on failure, so
// callers must look at the result first.
bool DecodeNvStream(const std::vector<uint8_t>& bytes, std::vector<DecodedCommand>& commands, std::string& error)
{
    commands.clear();
    Reader r(bytes);
    while (!r.Done()) {
        const size_t start = r.At();
        const uint8_t* p = nullptr;
        if (!r.Take(2, p) || p[0] != 0x1C) return error = "no FS command at byte " + std::to_string(start), false;
        DecodedCommand c;
        if (p[1] == 'q') {
            if (!r.Take(1, p) || p[0] == 0) return error = "FS q without a count", false;
            c.kind = DecodedCommand::DefineNvImages;
            c.n = p[0];
            for (int i = 0; i < c.n; ++i) {
                DecodedImage img;
                if (!ReadImage(r, img, error)) return false;
                c.images.push_back(img);
            }
        } else if (p[1] == 'p') {
            if (!r.Take(2, p)) return error = "FS p cut short", false;
            c.kind = DecodedCommand::PrintNvImage;
            c.n = p[0];
            c.m = p[1];
        } else if (p[1] == '(') {
            if (!r.Take(3, p) || p[0] != 'V') return error = "FS ( not followed by V", false;
            // The length is low byte first and counts the function byte too, so k = 3 means fn and
            // two parameters; k = 0 would leave no function to read.
            const size_t k = p[1] | (p[2] << 8);
            if (k < 1 || !r.Take(k, p)) return error = "FS ( V cut short", false;
            c.kind = DecodedCommand::Vendor;
            c.fn = p[0];
            c.params.assign(p + 1, p + k);
            if (c.fn == 1) {
                if (c.params.size() != 2) return error = "function 1 needs kind and count", false;
                // The images follow the k counted bytes and are not part of that length. A count
                // of 0 is accepted here, unlike in FS q.
                for (int i = 0; i < c.params[1]; ++i) {
                    DecodedImage img;
                    if (!ReadImage(r, img, error)) return false;
                    c.images.push_back(img);
                }
            }
        } else {
            return error = "unknown FS command at byte " + std::to_string(start), false;
        }
        commands.push_back(c);
    }
    return true;
}

bool NvImageMatches(const DecodedImage& image, const flarix::MonoImage& expected, std::string& why)
{
    // Rounding up makes the size the smallest that fits: 9 dots need 2 bytes, 8 dots need 1.
    if (image.widthBytes != (expected.width + 7) / 8 || image.heightBytes != (expected.height + 7) / 8) {
        why = "NV image is " + std::to_string(image.widthBytes) + " x " + std::to_string(image.heightBytes) +
              " bytes for " + std::to_string(expected.width) + " x " + std::to_string(expected.height) + " dots";
        return false;
    }
    for (int y = 0; y < image.dots.height; ++y)
        for (int x = 0; x < image.dots.width; ++x) {
            // Tested before Black is called, so expected is not read outside its own size; padding
            // dots must be white.
            const bool inside = x < expected.width && y < expected.height;
            const bool want = inside && expected.Black(x, y);
            if (image.dots.Black(x, y) != want) {
                why = "dot (" + std::to_string(x) + ", " + std::to_string(y) + ") differs";
                return false;
            }
        }
    return true;
}

} // namespace flarix_test
