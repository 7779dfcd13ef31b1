// clsFilesBottom: the image maker's second logo file list, of clsFileBottom entries, persisted in
// "\filesBottom.ini" in the program's folder. No window creates one yet.
#pragma once
#include "logo_file_list.h"

constexpr const char kBottomListFileName[] = "\\filesBottom.ini";

class clsFilesBottom : public TLogoFileList<clsFileBottom> {
public:
    explicit clsFilesBottom(const std::string& folder = ProgramFolder())
        : TLogoFileList<clsFileBottom>(folder, kBottomListFileName)
    {
    }
};
