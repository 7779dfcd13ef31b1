// The module globals of modNVUpload.
#include "mod_nv_upload.h"

std::string gstrAppTitle;
int32_t glngSelectedIndex = 0;
std::string gstrPrintedImagePath;
