// The common open-file dialog as the logo tools use it: initial folder, a VB-style filter
// ("Logo File (*.bmp)|*.bmp"), and the chosen file's full path and file title.
#pragma once
#include <windows.h>
#include <string>

// "Text|pattern|Text|pattern" as the dialog wants it: the parts separated and ended by NUL
// characters, the whole ended by a second NUL.
std::string DialogFilter(const std::string& vbFilter);

struct OpenFileChoice {
    std::string fullPath;
    std::string fileTitle;
};

// Shows the dialog; true with the choice when the user chose a file. Cancel, a path too long for
// the dialog's buffer and every failure of the dialog give false.
bool ShowOpenFileDialog(HWND owner, const std::string& initialFolder, const std::string& vbFilter,
                        OpenFileChoice& choice);
