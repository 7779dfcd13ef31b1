// clsFiles: the logo file list of both logo tools, persisted in the list file that the program
// names ("\TessleFiles.ini" in the image maker, "\LogoFiles.ini" in the logo list tool) in the
// program's folder.
#pragma once
#include "logo_file_list.h"

class clsFiles : public TLogoFileList<clsFile> {
public:
    // Loads folder + listFileName; the folder is the program's own unless given.
    explicit clsFiles(const std::string& listFileName, const std::string& folder = ProgramFolder())
        : TLogoFileList<clsFile>(folder, listFileName)
    {
    }
};
