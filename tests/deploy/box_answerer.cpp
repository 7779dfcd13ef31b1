// The message box answering thread.
#include "box_answerer.h"
#include "e2e.h"

namespace {

// A worker thread polls for the message boxes of this process, records what each one shows and
// answers it with OK. It starts with the object and runs until Boxes sets the stop flag and joins
// it, so nothing is answered after that call. The destructor takes the same path, and a second
// call just returns the list again.
const int kIconControl = 0x0440;   // the icon static of a message box

std::string Narrow(const std::wstring& text)
{
    int n = WideCharToMultiByte(CP_ACP, 0, text.c_str(), (int)text.size(), nullptr, 0, nullptr, nullptr);
    std::string out(n, '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), (int)text.size(), &out[0], n, nullptr, nullptr);
    return out;
}

ShownBox Describe(HWND box)
{
    ShownBox shown;
    shown.text = Narrow(e2e::MessageBoxText(box));
    shown.caption = Narrow(e2e::WindowText(box));
    shown.owner = GetWindow(box, GW_OWNER);
    HWND icon = GetDlgItem(box, kIconControl);
    if (icon && IsWindowVisible(icon)) {
        HICON shownIcon = (HICON)SendMessageW(icon, STM_GETICON, 0, 0);
        shown.anyIcon = shownIcon != nullptr;
        shown.exclamation = shownIcon != nullptr && shownIcon == LoadIconA(nullptr, IDI_EXCLAMATION);
    }
    return shown;
}

}  // namespace

// m_thread is the last member, so the flag, the mutex and the list exist before Run can touch
// them.
BoxAnswerer::BoxAnswerer() : m_thread([this] { Run(); }) {}

BoxAnswerer::~BoxAnswerer()
{
    Boxes();
}

std::vector<ShownBox> BoxAnswerer::Boxes()
{
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    std::lock_guard<std::mutex> hold(m_lock);
    return m_boxes;
}

void BoxAnswerer::Run()
{
    const DWORD self = GetCurrentProcessId();
    while (!m_stop) {
        for (HWND box : e2e::MessageBoxes(self)) {
            ShownBox shown = Describe(box);
            {
                std::lock_guard<std::mutex> hold(m_lock);
                m_boxes.push_back(shown);
            }
            PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(box, IDOK));
            // The post returns at once; without this wait the next poll could find the same box
            // and record it twice.
            e2e::WaitGone(box, 5000);
        }
        Sleep(20);
    }
}
