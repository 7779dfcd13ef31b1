// The list file's entry text.
#include "logo_entry_value.h"
#include <vector>

namespace {

// Writes value only on success.
bool ParseNumber(const std::string& text, int32_t& value)
{
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    // Refuses both an empty text and a lone "-".
    if (i == text.size()) return false;
    int64_t v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
        // Checked after every digit, so a long run of digits cannot overflow v. The bound is one
        // above INT32_MAX to let the digits of -2147483648 through; without the sign, 2147483648
        // is refused by the range check below.
        if (v > (int64_t)INT32_MAX + 1) return false;
    }
    if (negative) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    value = (int32_t)v;
    return true;
}

} // namespace

std::string LogoFileKey(int32_t position) { return "Logofile" + std::to_string(position); }

std::string FormatLogoEntryValue(const LogoEntryFields& f)
{
    return f.fileName + "|" + f.fileTitle + "|" + std::to_string(f.size) + "|" + std::to_string(f.height) + "|" +
           std::to_string(f.width);
}

bool ParseLogoEntryValue(const std::string& value, LogoEntryFields& fields)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t bar = value.find('|', start);
        parts.push_back(value.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        // The fifth part has already been cut at its own bar, so "a|b|1|2|3|x" gives width "3" and
        // drops "x".
        if (bar == std::string::npos || parts.size() == 5) break;
        start = bar + 1;
    }
    // Filled locally and copied out last, so a refused value leaves the caller's fields unchanged.
    LogoEntryFields f;
    if (parts.size() < 5 || !ParseNumber(parts[2], f.size) || !ParseNumber(parts[3], f.height) ||
        !ParseNumber(parts[4], f.width))
        return false;
    f.fileName = parts[0];
    f.fileTitle = parts[1];
    fields = f;
    return true;
}
