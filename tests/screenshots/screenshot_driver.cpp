// Drives the installer and the two logo tools to the states that the pictures in docs/ show, for
// scripts/screenshots.sh, and announces each picture of a window (shot.h). The logo tools list three
// of the sample bitmaps of logomaker/res/art (the source folder comes from VELOR_SOURCE_DIR); the
// prefix has the printer "ORVEN KRM520" already.
#include "e2e.h"
#include "flarix_ids.h"
#include "install_driver.h"
#include "shot.h"
#include "tessle_support.h"
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A listed logo: the sample it is copied from and its name in the program's folder.
struct Logo {
    const wchar_t* sample;
    const char* title;
    int width, height;
};
const Logo kLogos[] = {
    {L"sample201.bmp", "shop.bmp", 300, 96},
    {L"sample202.bmp", "thanks.bmp", 312, 96},
    {L"sample203.bmp", "paid.bmp", 168, 168},
};

// Copies the samples into the folder and writes the list file's section: the first logo first.
bool ListLogos(const std::wstring& folder, const std::wstring& listFile)
{
    const std::wstring art = e2e::SourceDir() + L"\\logomaker\\res\\art\\";
    int key = 1;
    for (const Logo& logo : kLogos) {
        const std::string path = tessle_test::Narrow(folder) + "\\" + logo.title;
        if (!CopyFileW((art + logo.sample).c_str(), tessle_test::Widen(path).c_str(), FALSE)) return false;
        // The list's size is that of the NV image: whole bytes across and down.
        const int size = (logo.width + 7) / 8 * ((logo.height + 7) / 8) * 8;
        const std::string value = path + "|" + logo.title + "|" + std::to_string(size) + "|" +
                                  std::to_string(logo.height) + "|" + std::to_string(logo.width);
        WritePrivateProfileStringA("LOGO", ("Logofile" + std::to_string(key++)).c_str(), value.c_str(),
                                   tessle_test::Narrow(listFile).c_str());
    }
    return true;
}

// The installer's interface dialog as it opens for the first model.
bool Installer()
{
    using namespace install_e2e;
    e2e::Process app = e2e::Process::Start(L"Marvane.exe");
    HWND main = e2e::WaitDialog(kMainCaption, app.Id(), 30000);
    if (!main) return false;
    HWND list = e2e::Item(main, kList);
    if (!e2e::WaitFor([&] { return e2e::ListCount(list) == 3; })) return false;
    e2e::ClickListItem(list, 0);
    e2e::Click(main, kInstall);
    HWND iface = e2e::WaitDialog(kInterfaceCaption, app.Id(), 30000);
    return iface && shot::Shot("interface-dialog", iface);
}

// The image maker's two tabs: the first listed logo shown, and the printer options.
bool TessleMaker()
{
    using namespace tessle_test;
    Tessle tool;
    if (!ListLogos(kFolder, Widen(tool.ListFilePath())) || !tool.Start()) return false;
    if (!e2e::WaitFor([&] { return tool.Rows() == 3 && tool.HasPicture(IDC_IMGLOGO1); }, 30000)) return false;
    if (!shot::Shot("tessle-maker-preview", tool.Main())) return false;
    // The upload tab with the four printer options on, each showing its sample on the receipt.
    tool.ShowTab(1);
    for (int i = 0; i < 4; ++i) tool.Click(IDC_CHKPRINTERSET + i);
    if (!e2e::WaitFor([&] {
            for (int i = 0; i < 4; ++i)
                if (tool.Check(IDC_CHKPRINTERSET + i) != BST_CHECKED) return false;
            return true;
        }))
        return false;
    // The last box clicked would keep the focus, and its focus rectangle is drawn or not as Wine's
    // activation goes: the focus goes to the window itself, so that every picture is the same.
    const DWORD toolThread = GetWindowThreadProcessId(tool.Main(), nullptr);
    if (!AttachThreadInput(GetCurrentThreadId(), toolThread, TRUE)) return false;
    SetFocus(tool.Main());
    AttachThreadInput(GetCurrentThreadId(), toolThread, FALSE);
    return shot::Shot("tessle-maker-upload", tool.Main());
}

// The logo list tool, the first listed logo shown.
bool Flarix()
{
    const std::wstring folder = L"C:\\flarix";
    CreateDirectoryW(folder.c_str(), nullptr);
    if (!CopyFileW((e2e::BinDir() + L"\\Flarix.exe").c_str(), (folder + L"\\Flarix.exe").c_str(), FALSE)) return false;
    if (!ListLogos(folder, folder + L"\\LogoFiles.ini")) return false;
    e2e::Process app = e2e::Process::Start(folder + L"\\Flarix.exe");
    HWND main = e2e::WaitWindow(nullptr, L"ORVEN Flarix Utility Version 2.30", app.Id(), 60000);
    if (!main) return false;
    HWND preview = e2e::Descendant(main, IDC_FLX_IMGLOGO1);
    const auto shown = [&] {
        DWORD_PTR bitmap = 0;
        SendMessageTimeoutW(preview, STM_GETIMAGE, IMAGE_BITMAP, 0, SMTO_NORMAL, 5000, &bitmap);
        return bitmap != 0;
    };
    if (!e2e::WaitFor(shown, 30000)) return false;
    return shot::Shot("flarix-window", main);
}

}  // namespace

int main()
{
    struct Step {
        const char* name;
        bool (*run)();
    };
    const Step steps[] = {{"installer", Installer}, {"TessleMaker", TessleMaker}, {"Flarix", Flarix}};
    int failed = 0;
    for (const Step& step : steps)
        if (!step.run()) {
            std::fprintf(stderr, "screenshot_driver: %s did not reach its picture\n", step.name);
            ++failed;
        }
    return failed ? 1 : 0;
}
