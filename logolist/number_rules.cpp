// The number rules of "Logo Printout" and "Erase".
#include "number_rules.h"
#include "vb_round.h"
#include <cstdlib>

namespace logolist {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the decimal number at the start of text (sign, digits, at most one point, at least
// one digit); 0 when the text does not begin with one.
size_t DecimalPrefixLength(const std::string& text)
{
    size_t i = 0, digits = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    return digits > 0 ? i : 0;
}

// The rounded value of a decimal number in the notation above (strtod reads it whole: the
// program keeps the "C" locale, whose decimal point is ".").
bool RoundedValue(const std::string& number, int32_t& value)
{
    const double parsed = std::strtod(number.c_str(), nullptr);
    return RoundHalfEvenToInt32(parsed, value);
}

} // namespace

std::string TrimBlanks(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

bool IsNumericText(const std::string& text)
{
    const size_t length = DecimalPrefixLength(text);
    return length > 0 && length == text.size();
}

bool NumericValue(const std::string& text, int32_t& value)
{
    return IsNumericText(text) && RoundedValue(text, value);
}

bool LeadingNumber(const std::string& text, int32_t& value)
{
    const size_t start = text.find_first_not_of(' ');
    const std::string rest = start == std::string::npos ? std::string() : text.substr(start);
    const size_t length = DecimalPrefixLength(rest);
    if (length == 0) {
        value = 0;
        return true;
    }
    return RoundedValue(rest.substr(0, length), value);
}

PrintoutRequest ReadPrintoutRange(bool selectionRange, const std::string& rangeText)
{
    PrintoutRequest request;
    if (!selectionRange) return request;  // "All": image number 0, a single command

    const std::string t = TrimBlanks(rangeText);
    if (t.empty()) {
        request.outcome = PrintoutRequest::AskForNumber;
        return request;
    }
    if (IsNumericText(t)) {
        if (!NumericValue(t, request.first)) request.outcome = PrintoutRequest::TypeMismatch;
        return request;
    }
    // Not a number: it must be two numbers joined at its first hyphen.
    const size_t p = t.find('-');
    if (p == std::string::npos || p == 0 || p == t.size() - 1) {
        request.outcome = PrintoutRequest::TypeMismatch;
        return request;
    }
    request.kind = PrintoutRequest::Range;
    if (!NumericValue(TrimBlanks(t.substr(0, p)), request.first) ||
        !NumericValue(TrimBlanks(t.substr(p + 1)), request.last)) {
        request = PrintoutRequest{};
        request.outcome = PrintoutRequest::TypeMismatch;
    }
    return request;
}

bool EraseImageNumber(bool selectionRange, const std::string& rangeText, int32_t& imageNumber)
{
    if (!selectionRange) {
        imageNumber = 0;
        return true;
    }
    return LeadingNumber(rangeText, imageNumber);
}

} // namespace logolist
