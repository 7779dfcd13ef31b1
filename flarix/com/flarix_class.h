// The identity of the Flarix control's COM class: CLSID, ProgID and the names it is registered
// under. The client side (the logo tools) knows only the ProgID.
#pragma once
#include <windows.h>

namespace flarix_com {

// {60AC447B-8595-4F18-B01E-DAB667038E78}
constexpr CLSID kClsidFlarix = {0x60ac447b, 0x8595, 0x4f18, {0xb0, 0x1e, 0xda, 0xb6, 0x67, 0x03, 0x8e, 0x78}};
constexpr wchar_t kClsidText[] = L"{60AC447B-8595-4F18-B01E-DAB667038E78}";
constexpr wchar_t kProgId[] = L"FLARIXLib.Flarix";
constexpr wchar_t kClassDescription[] = L"Flarix Control";

} // namespace flarix_com
