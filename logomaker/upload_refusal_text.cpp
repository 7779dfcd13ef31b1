// The refusals that name listed bitmaps, and the step after a 5 or a 7.
#include "upload_refusal_text.h"
#include "bitmap_fault_text.h"
#include "core/images.h"
#include "settings_text.h"
#include "upload_step.h"
#include <algorithm>
#include <cctype>

namespace {

const char kNoSetting[] = "No setting of this upload makes it fit: remove it from the list.";
const char kMarginWithoutRoll[] = "The margin message is sent without the roll paper width.";
const char kTwoUploads[] = "each upload replaces the images of the one before, so they cannot be sent in two";

// Past these, images to remove are told by their places in the list: more names would not fit in a
// message box.
constexpr size_t kMostNames = 10;
constexpr size_t kMostNameChars = 400;
// Up to so many files that cannot be read are told each with its cause, on a line of its own.
constexpr size_t kMostCauses = 5;

// How the images of a message are told: by their titles, or by their numbers in the list's "No"
// column where the titles are too many or too long, or where two listed images share one.
class CImageNames {
public:
    CImageNames(const std::vector<ListedBitmap>& list, const std::vector<size_t>& removed) : m_list(list)
    {
        size_t chars = 0;
        for (size_t place : removed) {
            chars += FileTitle(list[place].path).size() + 4;
            for (size_t other = 0; other < list.size(); ++other)
                if (other != place && SameTitle(list[other], list[place])) m_byPlace = true;
        }
        m_byPlace = m_byPlace || removed.size() > kMostNames || chars > kMostNameChars;
    }

    bool ByPlace() const { return m_byPlace; }

    // ""a.bmp" and "b.bmp"", or "entries 3, 7 to 9 and 12", or "entry 4".
    std::string Of(const std::vector<size_t>& places) const
    {
        std::vector<std::string> parts;
        if (!m_byPlace) {
            for (size_t place : places) parts.push_back(Quoted(FileTitle(m_list[place].path)));
            return Listed(parts);
        }
        for (size_t i = 0; i < places.size();) {
            size_t last = i;
            while (last + 1 < places.size() && places[last + 1] == places[last] + 1) ++last;
            const std::string first = std::to_string(places[i] + 1);
            if (last == i)
                parts.push_back(first);
            else if (last == i + 1)
                parts.insert(parts.end(), {first, std::to_string(places[last] + 1)});
            else
                parts.push_back(first + " to " + std::to_string(places[last] + 1));
            i = last + 1;
        }
        return (places.size() == 1 ? "entry " : "entries ") + Listed(parts);
    }

private:
    static bool SameTitle(const ListedBitmap& a, const ListedBitmap& b)
    {
        const std::string x = FileTitle(a.path), y = FileTitle(b.path);
        return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), [](char p, char q) {
                   return std::tolower((unsigned char)p) == std::tolower((unsigned char)q);
               });
    }

    const std::vector<ListedBitmap>& m_list;
    bool m_byPlace = false;
};

std::string Capitalized(std::string text)
{
    if (!text.empty()) text[0] = (char)std::toupper((unsigned char)text[0]);
    return text;
}

// "the settings of this upload" for the setting used, else ""Rotation 90" and "Save as ..." ticked".
std::string SettingName(LogoUpload upload, SizeSetting used, SizeSetting s)
{
    if (s == used) return "the settings of this upload";
    std::vector<std::string> parts;
    if (OffersRotation(upload)) parts.push_back(Quoted("Rotation " + std::to_string(s.rotation * 90)));
    if (OffersRollPaper(upload)) parts.push_back(kRollPaperBox + std::string(s.rollPaper ? " ticked" : " unticked"));
    return Listed(parts);
}

// The limits the images pass with every setting of the upload: the NV image area, what the control
// converts, or both.
std::string LimitsPassed(LogoUpload upload, const std::vector<ListedBitmap>& list, const std::vector<size_t>& places)
{
    bool nv = false, converts = false;
    for (size_t place : places)
        for (const SizeSetting& s : UploadSettings(upload)) {
            int64_t w = 0, h = 0;
            flarix::SettingsSize(list[place].Width(), list[place].Height(), ConversionOf(s), w, h);
            (flarix::ImageSizeAllowed(w, h) ? nv : converts) = true;
        }
    const std::string nvText = "the printer's NV image area (at most 8184 x 2304 dots)";
    const std::string convertText = "the printer control converts (at most 32768 dots a side and 67108864 dots in all)";
    if (nv && converts) return nvText + " or than " + convertText;
    return nv ? nvText : convertText;
}

// The places of the listed images that the upload cannot read, in list order.
std::vector<size_t> UnreadablePlaces(const std::vector<ListedBitmap>& list)
{
    std::vector<size_t> places;
    for (size_t i = 0; i < list.size(); ++i)
        if (!list[i].Readable()) places.push_back(i);
    return places;
}

// The lines after the first of a refusal: the settings under which nothing is to be removed, or
// the one step with the fewest removals and why those images. named: the image a 5 named. told:
// the unreadable image a 4 named, which its first lines tell already. Images the upload cannot read
// are removed under every setting: the upload would stop at them next.
std::string StepText(LogoUpload upload, SizeSetting used, const std::vector<ListedBitmap>& list, const size_t* named,
                     const char* fitPrefix, const size_t* told = nullptr)
{
    const bool elsewhere = upload != LogoUpload::ListUpload;  // on the image maker's Preview tab
    const std::vector<SettingStep> steps = StepsBySetting(upload, used, list);
    const std::vector<size_t> unreadable = UnreadablePlaces(list);
    const std::string ways = FittingWays(upload, used, steps);
    if (!ways.empty() && unreadable.empty())
        return std::string(fitPrefix) + (elsewhere ? "go to the Preview tab and " : "") + ways + ".";
    const SettingStep best = FewestRemovals(steps);
    std::vector<size_t> removed = best.Removed();
    removed.insert(removed.end(), unreadable.begin(), unreadable.end());
    std::sort(removed.begin(), removed.end());
    const std::vector<size_t> noneAtAll = FittingNoSetting(upload, list);
    std::vector<size_t> fitNone, settingMisfits;
    for (size_t place : best.misfits)
        (std::find(noneAtAll.begin(), noneAtAll.end(), place) != noneAtAll.end() ? fitNone : settingMisfits)
            .push_back(place);
    if (named && best.setting == used && removed == std::vector<size_t>{*named} && fitNone.size() == 1)
        return kNoSetting;

    const CImageNames names(list, removed);
    std::vector<std::string> lines;
    std::vector<size_t> untold;
    for (size_t place : unreadable)
        if (!told || place != *told) untold.push_back(place);
    if (untold.size() == 1 || (untold.size() > 1 && (names.ByPlace() || untold.size() > kMostCauses))) {
        // One file with its cause, or too many for a line each.
        const bool one = untold.size() == 1;
        std::string line = Capitalized(names.Of(untold)) + (told ? " cannot be read either" : " cannot be read") +
                           ", so the upload would stop at " + (one ? "it" : "them") + " next";
        lines.push_back(line + (one && !names.ByPlace() ? ". " + BitmapFaultText(list[untold[0]].read) : "."));
    } else if (!untold.empty()) {
        lines.push_back(std::string(told ? "These listed files cannot be read either" : "These listed files cannot be read") +
                        ", so the upload would stop at them next:");
        for (size_t place : untold) lines.push_back(names.Of({place}) + ": " + BitmapFaultText(list[place].read));
    }
    if (!fitNone.empty()) {
        const bool one = fitNone.size() == 1;
        lines.push_back(Capitalized(names.Of(fitNone)) + (one ? " fits" : " fit") +
                        " no setting of this upload: with every one " + (one ? "it is" : "they are") +
                        " larger than " + LimitsPassed(upload, list, fitNone) + ".");
    }
    const std::string with = SettingName(upload, used, best.setting);
    if (!settingMisfits.empty())
        lines.push_back("No one setting of this upload lets every" + std::string(fitNone.empty() ? "" : " other") +
                        " listed image through; " + with + (best.setting == used ? " leave" : " leaves") +
                        " out the fewest: " + names.Of(settingMisfits) + ".");
    if (!best.forJob.empty())
        lines.push_back("With " + with +
                        ", the images left would make a job of more than 16 MiB, the most the printer control sends "
                        "at once; removing " +
                        names.Of(best.forJob) + " brings it within.");
    const bool change = best.setting != used;
    std::string step = "To let the upload through, " +
                       std::string(!elsewhere ? "" : change ? "go to the Preview tab, " : "go to the Preview tab and ") +
                       "remove " + names.Of(removed) + " from the list";
    if (change) step += " and " + ChangeText(used, best.setting);
    if (list.size() > 1) step += std::string(": ") + kTwoUploads;
    lines.push_back(step + ".");
    if (names.ByPlace())
        lines.push_back("The entries are numbered as the list's \"No\" column numbers them now; remove them from the "
                        "last up, as the entries after a removed one move up.");
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) text += (i ? kCrLf : "") + lines[i];
    return text;
}

// The setting the upload used, and the line that says the margin message went without the roll.
SizeSetting Used(LogoUpload upload, const flarix::ConversionSettings& shown, std::string& marginLine)
{
    if (upload == LogoUpload::MarginMessage && shown.rollPaper == 1) marginLine = kCrLf + std::string(kMarginWithoutRoll);
    return SentSetting(upload, shown.rollPaper, shown.rotation);
}

}  // namespace

std::string UnreadableMessage(LogoUpload upload, const flarix::ConversionSettings& shown,
                              const std::vector<ListedBitmap>& list)
{
    const std::vector<size_t> unreadable = UnreadablePlaces(list);
    if (unreadable.empty()) return std::string();
    const ListedBitmap& first = list[unreadable[0]];
    std::string text = "This bitmap file cannot be read:" + (kCrLf + first.path) + kCrLf + BitmapFaultText(first.read);
    // With it taken away, would the rest go through as they are? Otherwise the step that lets them.
    std::string marginLine;
    const SizeSetting used = Used(upload, shown, marginLine);
    if (unreadable.size() == 1 && StepsBySetting(upload, used, list)[0].Removals() == 0) return text;
    return text + marginLine + kCrLf + StepText(upload, used, list, nullptr, "To let the upload through, ", &unreadable[0]);
}

std::string TooLargeMessage(LogoUpload upload, const flarix::ConversionSettings& shown,
                            const std::vector<ListedBitmap>& list)
{
    std::string marginLine;
    const SizeSetting used = Used(upload, shown, marginLine);
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].Readable() || FitsSetting(list[i].Width(), list[i].Height(), used)) continue;
        flarix::ConversionSettings sent = shown;
        sent.rollPaper = used.rollPaper;
        sent.rotation = used.rotation;
        return SizeLine(list[i], sent, "with the settings of this upload") + marginLine + kCrLf +
               StepText(upload, used, list, &i, "To make it fit, ");
    }
    return std::string();
}

std::string JobTooLargeMessage(const char* fixedText, LogoUpload upload, const flarix::ConversionSettings& shown,
                               const std::vector<ListedBitmap>& list)
{
    std::string marginLine;
    const SizeSetting used = Used(upload, shown, marginLine);
    const std::vector<SettingStep> steps = StepsBySetting(upload, used, list);
    if (steps.empty() || steps[0].forJob.empty()) return std::string();  // the job is within the limit
    return fixedText + marginLine + kCrLf + StepText(upload, used, list, nullptr, "To make them fit in one job, ");
}
