// The logo tools' list file as lines of text, for the end-to-end tests that check it was written
// whole: every key once, in order, nothing of another list mixed in.
#pragma once
#include <string>
#include <vector>

namespace logo_list_test {

// The file's lines without their line ends, empty lines left out.
inline std::vector<std::string> FileLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

// The lines of a list file holding these values: "[LOGO]", then "Logofile1=..." and so on.
inline std::vector<std::string> ListLines(const std::vector<std::string>& values)
{
    std::vector<std::string> lines = {"[LOGO]"};
    for (size_t i = 0; i < values.size(); ++i) lines.push_back("Logofile" + std::to_string(i + 1) + "=" + values[i]);
    return lines;
}

// Where the file's lines first part from the list's lines, for a failure message.
inline std::string FirstDifference(const std::vector<std::string>& file, const std::vector<std::string>& list)
{
    size_t i = 0;
    while (i < file.size() && i < list.size() && file[i] == list[i]) ++i;
    if (i == file.size() && i == list.size()) return "none";
    return "line " + std::to_string(i + 1) + ": file has \"" + (i < file.size() ? file[i] : "(end)") +
           "\", list has \"" + (i < list.size() ? list[i] : "(end)") + "\" (" + std::to_string(file.size()) +
           " lines against " + std::to_string(list.size()) + ")";
}

} // namespace logo_list_test
