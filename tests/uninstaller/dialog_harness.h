// Runs the uninstaller's main dialog modally in the test process, with the recording stand-in of
// its platform calls, while a script drives it from a second thread as a user would. Whatever the
// script leaves open is closed afterwards (message boxes answered, dialogs cancelled), so a failed
// expectation cannot leave the test hanging.
#pragma once
#include "fake_calls.h"
#include <windows.h>
#include <functional>
#include <string>
#include <vector>

namespace unmarvane_test {

extern const wchar_t kMainCaption[];
extern const wchar_t kCompleteCaption[];

// Status text and progress position at a pause, or at a spooler call.
struct StepRecord {
    std::string status;
    int position;
    std::string at;  // "pause 500" or the stand-in's event
    bool operator==(const StepRecord& o) const { return status == o.status && position == o.position && at == o.at; }
};
std::ostream& operator<<(std::ostream& os, const StepRecord& r);

class DialogHarness {
public:
    DialogHarness();
    FakeCalls calls;
    std::vector<StepRecord> steps;  // every pause and every spooler deletion, in order
    std::vector<std::wstring> closedBoxes;  // texts of message boxes the clean-up answered
    INT_PTR result = 0;

    // Runs the dialog; script gets the process id to find its windows with.
    void Run(const std::function<void()>& script);
};

// Windows of this process.
DWORD Self();
HWND MainDialog(DWORD timeoutMs = 10000);
// Waits for a message box, answers OK and returns its text (caption: the caption it had).
std::wstring AnswerBox(std::wstring* caption = nullptr, DWORD timeoutMs = 10000);
// Clicks the check box of list item i.
void CheckItem(HWND dlg, int i);
int ItemCheck(HWND dlg, int i);

}  // namespace unmarvane_test
