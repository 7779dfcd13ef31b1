// The number rules of the logo list tool's "Logo Printout" and "Erase": what the range box
// txtRange may hold, and which NV image numbers a text gives.
//
// Notation accepted: plain decimal numbers only, an optional leading sign ("+" or "-"), digits and
// at most one decimal point, at least one digit ("7", "-3", "2.5", ".5", "5."). Thousands
// separators, exponents, currency signs, hexadecimal forms, trailing signs and blanks inside the
// digits are not numbers. Values are rounded to the nearest whole number, a half going to the
// even neighbour; blanks around the text, and around each number of a range, are allowed; a
// value outside the 32-bit signed range is refused like any malformed entry.
#pragma once
#include <cstdint>
#include <string>

namespace logolist {

// The text without leading and trailing blanks.
std::string TrimBlanks(const std::string& text);

// True when the whole text is a decimal number in the notation above (no blanks around it).
bool IsNumericText(const std::string& text);

// The value of a numeric text: false when the text is not numeric or its rounded value lies
// outside the 32-bit signed range.
bool NumericValue(const std::string& text, int32_t& value);

// The leading number: the decimal number at the start of the text, blanks skipped, rounded; 0
// when the text does not begin with one. False when the number lies outside the 32-bit range.
bool LeadingNumber(const std::string& text, int32_t& value);

// What "Printout" does with the range options and txtRange.
struct PrintoutRequest {
    enum Outcome {
        Send,            // send the command below
        AskForNumber,    // "Input the number of the NVImage": the box is empty
        TypeMismatch,    // "Type mismatch": the box holds no number or range of numbers
    } outcome = Send;
    enum Kind { Single, Range } kind = Single;
    int32_t first = 0;   // the image number (0 = all), or the range's first number
    int32_t last = 0;    // the range's last number (any order); 0 for a single number
};

// selectionRange: "Selection" is chosen (else "All"); rangeText: the text of txtRange as typed.
PrintoutRequest ReadPrintoutRange(bool selectionRange, const std::string& rangeText);

// The NV image number "Erase" sends: 0 for "All", else the leading number of txtRange (an empty
// or non-numeric text gives 0, "12-20" gives 12). False (nothing to send) when that number lies
// outside the 32-bit range.
bool EraseImageNumber(bool selectionRange, const std::string& rangeText, int32_t& imageNumber);

} // namespace logolist
