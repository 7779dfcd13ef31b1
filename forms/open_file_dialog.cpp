// The open-file dialog.
#include "open_file_dialog.h"
#include <commdlg.h>
#include <vector>

// Turns a VB-style filter into the list GetOpenFileNameA reads, shows the dialog and copies the
// chosen path and title out of its buffers.
std::string DialogFilter(const std::string& vbFilter)
{
    std::string filter = vbFilter;
    for (char& c : filter)
        if (c == '|') c = '\0';
    // The first NUL ends the last pattern, the second ends the list: "A|*.bmp" becomes A, NUL,
    // *.bmp, NUL, NUL.
    filter.push_back('\0');
    filter.push_back('\0');
    return filter;
}

bool ShowOpenFileDialog(HWND owner, const std::string& initialFolder, const std::string& vbFilter,
                        OpenFileChoice& choice)
{
    // Room for long paths; a longer one makes the dialog fail with FNERR_BUFFERTOOSMALL.
    constexpr DWORD kPathRoom = 32768;
    std::vector<char> path(kPathRoom, '\0');
    std::vector<char> title(kPathRoom, '\0');
    // Kept in a local because ofn holds only a pointer to it.
    const std::string filter = DialogFilter(vbFilter);
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    // The buffer starts with NUL, so the dialog opens with no file name filled in.
    ofn.lpstrFile = path.data();
    ofn.nMaxFile = kPathRoom;
    ofn.lpstrFileTitle = title.data();
    ofn.nMaxFileTitle = kPathRoom;
    ofn.lpstrInitialDir = initialFolder.empty() ? nullptr : initialFolder.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    // On this path choice is left as it was.
    if (!::GetOpenFileNameA(&ofn)) return false;  // cancelled, or failed (CommDlgExtendedError)
    path.back() = '\0';
    title.back() = '\0';
    choice.fullPath = path.data();
    choice.fileTitle = title.data();
    return !choice.fullPath.empty();
}
