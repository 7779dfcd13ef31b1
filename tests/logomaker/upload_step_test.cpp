// The search for the step of a refused upload: the settings of each upload in the order a tie is
// settled, the images each setting leaves out, the fewest the job limit needs besides, and the job
// counted as the control builds it.
#include "upload_step.h"
#include "core/nv_commands.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

ListedBitmap Sized(const std::string& path, int64_t width, int64_t height)
{
    ListedBitmap b{path, {}};
    b.read.claims.formRead = b.read.claims.signature = true;
    b.read.claims.width = width;
    b.read.claims.height = height;
    return b;
}

ListedBitmap Unreadable(const std::string& path)
{
    ListedBitmap b{path, {}};
    b.read.fault = flarix::BitmapFault::Missing;
    return b;
}

std::vector<std::pair<int32_t, int32_t>> Order(const std::vector<SettingStep>& steps)
{
    std::vector<std::pair<int32_t, int32_t>> order;
    for (const SettingStep& s : steps) order.push_back({s.setting.rollPaper, s.setting.rotation});
    return order;
}

TEST(StepsBySetting, EverySettingOfTheUploadInTheOrderATieIsSettled)
{
    using Order_ = std::vector<std::pair<int32_t, int32_t>>;
    // Used first, the box alone, the other rotations as the box is, then with the box changed.
    EXPECT_EQ(Order(StepsBySetting(LogoUpload::ImageMakerLogo, {1, 2}, {})),
              (Order_{{1, 2}, {0, 2}, {1, 0}, {1, 1}, {1, 3}, {0, 0}, {0, 1}, {0, 3}}));
    EXPECT_EQ(Order(StepsBySetting(LogoUpload::MarginMessage, {0, 1}, {})), (Order_{{0, 1}, {0, 0}, {0, 2}, {0, 3}}));
    EXPECT_EQ(Order(StepsBySetting(LogoUpload::ListUpload, {1, 0}, {})), (Order_{{1, 0}, {0, 0}}));
}

TEST(StepsBySetting, TheImagesThatDoNotFitThenTheLargestTheJobLimitNeeds)
{
    // Unticked: tall fits, wide and photo do not. Ticked: only tall does not (576 x 2654).
    const std::vector<ListedBitmap> list = {Sized("photo", 4000, 3000), Unreadable("gone"), Sized("tall", 500, 2304),
                                            Sized("wide", 8200, 2400)};
    const std::vector<SettingStep> steps = StepsBySetting(LogoUpload::ListUpload, {0, 0}, list);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].misfits, (std::vector<size_t>{0, 3}));
    EXPECT_EQ(steps[1].misfits, (std::vector<size_t>{2}));
    EXPECT_TRUE(steps[0].forJob.empty() && steps[1].forJob.empty());
    EXPECT_EQ(FewestRemovals(steps).setting, (SizeSetting{1, 0}));

    // Seven of the largest NV images and two a little smaller make more than 16 MiB unticked: the
    // largest goes, of equal ones the last; ticked all fit.
    std::vector<ListedBitmap> big;
    for (int i = 0; i < 7; ++i) big.push_back(Sized("big", 8184, 2304));
    big.insert(big.begin() + 2, Sized("smaller", 8000, 2304));
    const std::vector<SettingStep> job = StepsBySetting(LogoUpload::ListUpload, {0, 0}, big);
    EXPECT_TRUE(job[0].misfits.empty());
    EXPECT_EQ(job[0].forJob, (std::vector<size_t>{7}));
    EXPECT_EQ(job[1].Removals(), 0u);
    // Seven of the largest alone are within the limit.
    big.erase(big.begin() + 2);
    EXPECT_EQ(StepsBySetting(LogoUpload::ListUpload, {0, 0}, big)[0].Removals(), 0u);
}

// Jobs at the control's limit to the byte, counted as it builds them (its header, four size bytes and
// whole bytes of eight dots an image): the margin message's header is 8 bytes, the list tool's 3.
TEST(StepsBySetting, AJobOfExactlyTheLimitGoesAndOneByteMoreDoesNot)
{
    const auto list = [](int32_t count, std::vector<std::pair<int32_t, int32_t>> last) {
        std::vector<ListedBitmap> l;
        for (int32_t i = 0; i < count; ++i) l.push_back(Sized("big", 8184, 2304));
        for (const auto& size : last) l.push_back(Sized("last", size.first, size.second));
        return l;
    };
    // 8 + 8 x 4 + 8 x (6 x 1023 x 288 + 1023 x 287 + 153 x 234) = 16 MiB.
    const std::vector<ListedBitmap> margin = list(6, {{1023 * 8, 287 * 8}, {153 * 8, 234 * 8}});
    EXPECT_EQ(StepsBySetting(LogoUpload::MarginMessage, {0, 0}, margin)[0].Removals(), 0u);
    const std::vector<ListedBitmap> marginAndADot = list(6, {{1023 * 8, 287 * 8}, {153 * 8, 234 * 8 + 1}});
    EXPECT_EQ(StepsBySetting(LogoUpload::MarginMessage, {0, 0}, marginAndADot)[0].forJob, (std::vector<size_t>{5}));
    // 3 + 9 x 4 + 8 x (7 x 1023 x 288 + 1023 x 33 + 4 x 255) = 16 MiB - 1.
    const std::vector<ListedBitmap> listed = list(7, {{1023 * 8, 33 * 8}, {4 * 8, 255 * 8}});
    EXPECT_EQ(StepsBySetting(LogoUpload::ListUpload, {0, 0}, listed)[0].Removals(), 0u);
    const std::vector<ListedBitmap> listedAndADot = list(7, {{1023 * 8, 33 * 8}, {4 * 8 + 1, 255 * 8}});
    EXPECT_EQ(StepsBySetting(LogoUpload::ListUpload, {0, 0}, listedAndADot)[0].forJob, (std::vector<size_t>{6}));
}

TEST(StepsBySetting, ATieKeepsTheSettingUsed)
{
    // Margin message: upright fits only turned, across only unturned: one removal either way.
    const std::vector<ListedBitmap> list = {Sized("across", 3000, 100), Sized("upright", 100, 3000)};
    EXPECT_EQ(FewestRemovals(StepsBySetting(LogoUpload::MarginMessage, {0, 0}, list)).Removed(),
              (std::vector<size_t>{1}));
    EXPECT_EQ(FewestRemovals(StepsBySetting(LogoUpload::MarginMessage, {0, 1}, list)).Removed(),
              (std::vector<size_t>{0}));
}

TEST(FittingNoSetting, TheReadableImagesNoSettingOfTheUploadFits)
{
    const std::vector<ListedBitmap> list = {Sized("strip", 100, 2400), Unreadable("gone"), Sized("upright", 100, 3000),
                                            Sized("x9000", 9000, 2000)};
    EXPECT_EQ(FittingNoSetting(LogoUpload::ListUpload, list), (std::vector<size_t>{0, 2}));
    EXPECT_EQ(FittingNoSetting(LogoUpload::MarginMessage, list), (std::vector<size_t>{3}));
    EXPECT_TRUE(FittingNoSetting(LogoUpload::ImageMakerLogo, list).empty()) << "x9000 is 576 x 128 on the roll";
}

TEST(UploadJobBytes, TheJobTheControlBuildsForEachUpload)
{
    const std::vector<std::pair<int32_t, int32_t>> sizes = {{13, 11}, {576, 162}, {1, 1}};
    for (LogoUpload upload : {LogoUpload::ListUpload, LogoUpload::MarginMessage, LogoUpload::ImageMakerLogo}) {
        flarix::Bytes job;
        if (upload == LogoUpload::ListUpload)
            flarix::AppendDefineNvImagesHeader(job, (int32_t)sizes.size());
        else
            flarix::AppendDefineFeatureImagesHeader(job, 3, (int32_t)sizes.size());
        for (const auto& size : sizes)
            ASSERT_EQ(flarix::AppendNvImageBlock(job, flarix::MonoImage(size.first, size.second)), 0);
        EXPECT_EQ(UploadJobBytes(upload, sizes), (int64_t)job.size());
    }
}

}  // namespace
