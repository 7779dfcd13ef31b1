// Why the conversion cannot read a bitmap file, in the words both logo tools show: one sentence for
// each fault of flarix/core/bitmap_fault.h, with the file's own figures where they tell the cause.
#pragma once
#include "core/bitmap_fault.h"
#include <string>

// The sentence on what keeps the conversion from reading a bitmap; empty for fault None.
std::string BitmapFaultText(const flarix::BitmapDiagnosis& d);
