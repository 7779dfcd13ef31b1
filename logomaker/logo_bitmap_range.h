// The add step's range test of the logo tools ("Out of range bitmap file."): a bitmap is admitted
// when at least one setting the tool offers turns it into an image the Flarix control can store,
// by the control's own rule (FitsWithSomeSetting, flarix/core/conversion.h), so that the add never
// refuses what an upload takes nor admits what no upload can take. Only the rotation and the roll
// paper width change the size. A bitmap the control cannot read (0 x 0) fits no setting.
#pragma once
#include <cstdint>

// TessleMaker: any of the four rotations, roll paper off or on.
bool ImageMakerTakesBitmap(int32_t width, int32_t height);

// Flarix: no rotation, roll paper off or on.
bool ListToolTakesBitmap(int32_t width, int32_t height);
