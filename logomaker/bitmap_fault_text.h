// The sentence that tells why the Flarix control cannot read a bitmap (a status 4 fault, by the
// control's rule in flarix/core/bitmap_fault.h), as both logo tools give it after an upload's
// refusal and in a failed preview's box.
#pragma once
#include "core/bitmap_fault.h"
#include <string>

// "It is missing: there is no file at this path.", and so on; empty for no fault.
std::string BitmapFaultText(const flarix::BitmapDiagnosis& diagnosis);
