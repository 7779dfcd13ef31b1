// window_shot PROGRAM NAME: starts the program (a full path), waits up to a minute for its main
// window (its front window, or the window that owns it, when that is not a dialog box), announces a
// picture of it named NAME (shot.h) and then ends the program. scripts/run-logotool.sh runs it
// without a display.
#include "e2e.h"
#include "shot.h"
#include <cstdio>
#include <cwchar>
#include <vector>

namespace {

const DWORD kWaitMs = 60000;

// The program's main window as it is now, or NULL.
HWND MainWindow(DWORD pid)
{
    HWND front = e2e::WaitWindow(nullptr, nullptr, pid, 0);
    if (!front) return nullptr;
    // A message box in front of the main window is owned by it.
    HWND main = GetAncestor(front, GA_ROOTOWNER);
    wchar_t cls[16] = {};
    GetClassNameW(main, cls, 16);
    return IsWindowVisible(main) && std::wcscmp(cls, L"#32770") != 0 ? main : nullptr;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_shot PROGRAM NAME\n");
        return 2;
    }
    e2e::Process app = e2e::Process::Start(argv[1]);
    if (!app.Started()) {
        std::fprintf(stderr, "window_shot: %ls could not be started\n", argv[1]);
        return 1;
    }
    // A message box shown in place of the main window stays: no one answers it here.
    HWND main = nullptr;
    std::vector<HWND> boxes;
    e2e::WaitFor([&] {
        // In this order: a box of the main window that comes in between leads to the main window.
        boxes = e2e::MessageBoxes(app.Id());
        main = MainWindow(app.Id());
        return main != nullptr || !boxes.empty() || !app.IsRunning();
    }, kWaitMs);
    if (!main) {
        if (!boxes.empty())
            std::fprintf(stderr, "window_shot: %ls shows a message in place of its main window: \"%ls\"\n", argv[1],
                         e2e::MessageBoxText(boxes.front()).c_str());
        else if (app.IsRunning())
            std::fprintf(stderr, "window_shot: %ls showed no main window within %lu s\n", argv[1], kWaitMs / 1000);
        else
            std::fprintf(stderr, "window_shot: %ls ended without showing its main window\n", argv[1]);
        return 1;
    }
    char name[MAX_PATH] = {};
    WideCharToMultiByte(CP_ACP, 0, argv[2], -1, name, MAX_PATH, nullptr, nullptr);
    return shot::Shot(name, main) ? 0 : 1;
}
