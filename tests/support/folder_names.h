// The listing of a folder for the Windows tests, with a narrow or a wide path: the names in it that
// match a pattern (such as "*" or "flx*.bmp"), sorted, "." and ".." left out. The folder may be
// given with or without its closing backslash.
#pragma once
#include <windows.h>
#include <algorithm>
#include <string>
#include <vector>

namespace folder_test {

namespace detail {

inline HANDLE FindFirst(const std::string& path, WIN32_FIND_DATAA& found)
{
    return FindFirstFileA(path.c_str(), &found);
}
inline HANDLE FindFirst(const std::wstring& path, WIN32_FIND_DATAW& found)
{
    return FindFirstFileW(path.c_str(), &found);
}
inline BOOL FindNext(HANDLE find, WIN32_FIND_DATAA& found) { return FindNextFileA(find, &found); }
inline BOOL FindNext(HANDLE find, WIN32_FIND_DATAW& found) { return FindNextFileW(find, &found); }

template <class Char, class FindData>
std::vector<std::basic_string<Char>> SortedNames(const std::basic_string<Char>& folder,
                                                 const std::basic_string<Char>& pattern)
{
    using Text = std::basic_string<Char>;
    std::vector<Text> names;
    const bool separated = !folder.empty() && folder.back() == Char('\\');
    FindData found;
    HANDLE find = FindFirst(separated ? folder + pattern : folder + Char('\\') + pattern, found);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        const Text name = found.cFileName;
        if (name != Text(1, Char('.')) && name != Text(2, Char('.'))) names.push_back(name);
    } while (FindNext(find, found));
    FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace detail

inline std::vector<std::string> FolderNames(const std::string& folder, const std::string& pattern = "*")
{
    return detail::SortedNames<char, WIN32_FIND_DATAA>(folder, pattern);
}

inline std::vector<std::wstring> FolderNames(const std::wstring& folder, const std::wstring& pattern = L"*")
{
    return detail::SortedNames<wchar_t, WIN32_FIND_DATAW>(folder, pattern);
}

} // namespace folder_test
