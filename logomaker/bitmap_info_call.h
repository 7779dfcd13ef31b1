// The Flarix control's GetBitmapInfo (dispatch id 1) as both logo tools call it: the bitmap's path
// by value; its info (bits per pixel), height and width in dots by reference, all 0 for a file the
// control cannot read.
#pragma once
#include "dispatch_caller.h"
#include <cstdint>
#include <string>

constexpr DISPID kGetBitmapInfoId = 1;

// False when the call itself fails (control not created, Invoke refused); the results are then
// left alone.
bool CallGetBitmapInfo(CDispatchCaller& control, const std::string& path, int32_t& info, int32_t& height,
                       int32_t& width);
