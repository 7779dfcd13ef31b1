// The logo tools' close message for a list that could not be saved but was kept in a file of its
// own, taken apart by the end-to-end tests: the kept file's path, between the known lines.
#pragma once
#include <string>

namespace logo_list_test {

// The path between head (the message up to "It was kept in" and its line end) and tail (the line
// end and "Rename it to ... to use it."); empty when the text is not head, a path and tail.
inline std::wstring KeptPathIn(const std::wstring& text, const std::wstring& head, const std::wstring& tail)
{
    if (text.size() <= head.size() + tail.size() || text.compare(0, head.size(), head) != 0 ||
        text.compare(text.size() - tail.size(), tail.size(), tail) != 0)
        return std::wstring();
    return text.substr(head.size(), text.size() - head.size() - tail.size());
}

} // namespace logo_list_test
