// The search for the step over the settings of an upload.
#include "upload_step.h"
#include "core/conversion.h"
#include "core/nv_commands.h"
#include <algorithm>

namespace {

// The header of the upload's job: FS q n for the list tool, the feature header for the image maker.
size_t HeaderBytes(LogoUpload upload)
{
    return upload == LogoUpload::ListUpload ? flarix::kDefineNvImagesHeaderBytes
                                            : flarix::kDefineFeatureImagesHeaderBytes;
}

// The NV image size of a listed bitmap with the setting; false when it does not fit it.
bool NvSize(const ListedBitmap& b, SizeSetting at, int32_t& width, int32_t& height)
{
    return flarix::ConvertedNvImageSize(b.Width(), b.Height(), ConversionOf(at), width, height);
}

SettingStep StepOf(LogoUpload upload, SizeSetting setting, const std::vector<ListedBitmap>& list)
{
    SettingStep step{setting, {}, {}};
    struct Kept {
        size_t place;
        int64_t bytes;
    };
    std::vector<Kept> kept;
    int64_t job = (int64_t)HeaderBytes(upload);
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].Readable()) continue;
        int32_t w = 0, h = 0;
        if (!NvSize(list[i], setting, w, h)) {
            step.misfits.push_back(i);
            continue;
        }
        kept.push_back({i, flarix::NvImageBlockBytes(w, h)});
        job += kept.back().bytes;
    }
    // The largest first, of equal ones the last in the list: no fewer removals bring the job
    // within the limit.
    std::sort(kept.begin(), kept.end(),
              [](const Kept& a, const Kept& b) { return a.bytes != b.bytes ? a.bytes > b.bytes : a.place > b.place; });
    for (size_t k = 0; k < kept.size() && job > (int64_t)flarix::kMaxJobBytes; ++k) {
        step.forJob.push_back(kept[k].place);
        job -= kept[k].bytes;
    }
    std::sort(step.forJob.begin(), step.forJob.end());
    return step;
}

}  // namespace

std::vector<size_t> SettingStep::Removed() const
{
    std::vector<size_t> all = misfits;
    all.insert(all.end(), forJob.begin(), forJob.end());
    std::sort(all.begin(), all.end());
    return all;
}

int64_t UploadJobBytes(LogoUpload upload, const std::vector<std::pair<int32_t, int32_t>>& nvSizes)
{
    int64_t job = (int64_t)HeaderBytes(upload);
    for (const auto& size : nvSizes) job += flarix::NvImageBlockBytes(size.first, size.second);
    return job;
}

std::vector<SettingStep> StepsBySetting(LogoUpload upload, SizeSetting used, const std::vector<ListedBitmap>& list)
{
    const std::vector<SizeSetting> all = UploadSettings(upload);
    const int32_t toggled = used.rollPaper == 1 ? 0 : 1;
    std::vector<SizeSetting> order = {used, {toggled, used.rotation}};
    for (int32_t rollPaper : {used.rollPaper, toggled})
        for (const SizeSetting& s : all)
            if (s.rollPaper == rollPaper && s.rotation != used.rotation) order.push_back(s);
    std::vector<SettingStep> steps;
    for (const SizeSetting& s : order)
        if (std::find(all.begin(), all.end(), s) != all.end()) steps.push_back(StepOf(upload, s, list));
    return steps;
}

SettingStep FewestRemovals(const std::vector<SettingStep>& steps)
{
    const SettingStep* best = nullptr;
    for (const SettingStep& s : steps)
        if (!best || s.Removals() < best->Removals()) best = &s;
    return best ? *best : SettingStep{};
}

std::vector<size_t> FittingNoSetting(LogoUpload upload, const std::vector<ListedBitmap>& list)
{
    std::vector<size_t> none;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].Readable()) continue;
        bool fits = false;
        for (const SizeSetting& s : UploadSettings(upload)) fits = fits || FitsSetting(list[i].Width(), list[i].Height(), s);
        if (!fits) none.push_back(i);
    }
    return none;
}
