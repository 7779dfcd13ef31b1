// The installer's USB step end to end, in usb_step_host with the fake printer: what the user sees
// and answers, the search dialog's progress positions, the searches and pauses, and whether the
// install goes on or the main dialog is ended.
#include "e2e.h"
#include <gtest/gtest.h>
#include <sstream>

namespace {

const char kHost[] = "USB Step Host";
const char kSearch[] = "Now USB Port Searching......";
const char kWarning[] = "USB Connection Warning";

enum class Answer { None, Ok, OkThenGiveUp, Escape };

struct StepCase {
    const char* name;
    const wchar_t* attach;   // usb_step_host's first argument
    Answer answer;
    std::vector<std::string> expected;
    DWORD exitCode;   // the main dialog's result: 1 go on, 2 ended
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

std::string Line(const char* what, const std::string& arg) { return std::string(what) + " " + arg; }

// Found at the first search: the bar runs 20..90 with 100 ms pauses, then 100, then the close.
std::vector<std::string> FoundAtOnce()
{
    std::vector<std::string> lines = {Line("dialog", kHost), "search", Line("dialog", kSearch)};
    for (int pos = 20; pos <= 90; pos += 10) {
        lines.push_back("pos " + std::to_string(pos));
        lines.push_back("sleep 100");
    }
    return Join({lines, {"pos 100", "write 1", Line("destroy", kSearch), Line("destroy", kHost), "end 1",
                         "port USB001"}});
}

// The warning answered with OK, then failed searches 2..last-1 a second apart.
std::vector<std::string> WarningThenSearches(int lastFailed)
{
    std::vector<std::string> lines = {Line("dialog", kHost), "search", Line("dialog", kWarning),
                                      Line("destroy", kWarning), Line("dialog", kSearch)};
    for (int search = 2; search <= lastFailed; ++search) {
        lines.push_back("search");
        lines.push_back("pos " + std::to_string(10 + 3 * (search - 1)));
        lines.push_back("sleep 1000");
    }
    return lines;
}

// Found at search n (2 or later) after the warning's OK: the close, then the bar to 100.
std::vector<std::string> FoundAfterWarning(int n)
{
    return Join({WarningThenSearches(n - 1), {"search", "write 1", "pos 100", Line("destroy", kSearch),
                                              Line("destroy", kHost), "end 1", "port USB001"}});
}

// Never found: 30 searches after the warning (positions 13..97), then the give-up.
std::vector<std::string> GivenUp()
{
    return Join({WarningThenSearches(30),
                 {"search", Line("destroy", kSearch),
                  std::string("box ") + kHost + " | usb_step_host | USB Port Search Failed", "sleep 500",
                  Line("destroy", kHost), "end 2", "port "}});
}

std::vector<std::string> Escaped()
{
    return {Line("dialog", kHost), "search", Line("dialog", kWarning), Line("destroy", kWarning),
            Line("destroy", kHost), "end 1", "port "};
}

std::vector<std::string> ReadLines(const std::wstring& path)
{
    std::istringstream in(e2e::ReadFileBytes(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::wstring RecordPath(const char* name)
{
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    std::wstring path = temp;
    path += L"usb_step_";
    for (const char* p = name; *p; ++p) path += (wchar_t)*p;
    return path + L".txt";
}

class UsbStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(UsbStep, RunsToItsEnd)
{
    const StepCase& c = GetParam();
    const std::wstring record = RecordPath(c.name);
    DeleteFileW(record.c_str());
    auto host = e2e::Process::Start(L"usb_step_host.exe", std::wstring(c.attach) + L" \"" + record + L"\"");
    ASSERT_TRUE(host.Started());

    if (c.answer != Answer::None) {
        HWND warning = e2e::WaitDialog(L"USB Connection Warning", host.Id());
        ASSERT_NE(warning, nullptr);
        EXPECT_EQ(e2e::ItemText(warning, 1037), L"1. Connect USB Printer to Desktop Computer.");
        EXPECT_EQ(e2e::ItemText(warning, 1038), L"2. Turn on the printer.");
        EXPECT_EQ(e2e::ItemText(warning, 1039), L"3. Click  \"OK\"  button.");
        if (c.answer == Answer::Escape) PostMessageW(e2e::Item(warning, IDOK), WM_KEYDOWN, VK_ESCAPE, 0);
        else e2e::Click(warning, IDOK);
    }
    if (c.answer == Answer::OkThenGiveUp) {
        EXPECT_EQ(e2e::AnswerMessageBox(host.Id()), L"USB Port Search Failed");
    }

    DWORD code = 0;
    ASSERT_TRUE(host.WaitExit(20000, &code));
    EXPECT_EQ(code, c.exitCode);
    EXPECT_EQ(ReadLines(record), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UsbStep,
    ::testing::Values(StepCase{"AttachedFromTheStart", L"attached", Answer::None, FoundAtOnce(), 1},
                      StepCase{"AttachedDuringTheWarning", L"2", Answer::Ok, FoundAfterWarning(2), 1},
                      StepCase{"AttachedAfterTheWarningsOk", L"6", Answer::Ok, FoundAfterWarning(6), 1},
                      StepCase{"AttachedAtTheLastSearch", L"31", Answer::Ok, FoundAfterWarning(31), 1},
                      StepCase{"NeverAttached", L"never", Answer::OkThenGiveUp, GivenUp(), 2},
                      StepCase{"EscapeOnTheWarning", L"never", Answer::Escape, Escaped(), 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
