// The step that lets a refused upload through: for each setting the upload can be sent with
// (logo_bitmap_range.h), the listed images to remove under it, and the setting that needs the
// fewest removals. Under a setting, the images that do not fit it go, then, while the rest would
// make a job larger than the Flarix control builds (status 7), the largest of the rest: the fewest
// that bring the job within the limit. Images the upload cannot read (status 4) are left out of
// the search. The texts that tell the step are upload_refusal_text.h's.
#pragma once
#include "listed_bitmaps.h"
#include "logo_bitmap_range.h"
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// What one setting asks to remove; places are the images' places in the list, from 0, in list order.
struct SettingStep {
    SizeSetting setting;
    std::vector<size_t> misfits;  // the readable images that do not fit the setting
    std::vector<size_t> forJob;   // the images the job limit needs removed besides

    size_t Removals() const { return misfits.size() + forJob.size(); }
    std::vector<size_t> Removed() const;  // both, in list order
};

// The bytes of the job that an upload of these images, each of width x height dots after the
// conversion, makes: its header and the images' blocks, built as the control builds them.
int64_t UploadJobBytes(LogoUpload upload, const std::vector<std::pair<int32_t, int32_t>>& nvSizes);

// The step of every setting of the upload, in the order a tie is settled: the setting used, the
// roll paper box changed alone, the other rotations as the box is, the other rotations with the box
// changed.
std::vector<SettingStep> StepsBySetting(LogoUpload upload, SizeSetting used, const std::vector<ListedBitmap>& list);

// The first of the steps with the fewest removals; the used setting's own step when steps is empty.
SettingStep FewestRemovals(const std::vector<SettingStep>& steps);

// The places of the readable images that fit no setting of the upload.
std::vector<size_t> FittingNoSetting(LogoUpload upload, const std::vector<ListedBitmap>& list);
