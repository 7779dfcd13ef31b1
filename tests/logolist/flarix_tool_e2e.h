// Driving the logo list tool Flarix.exe in the test's own Wine prefix: the program runs from a
// folder of its own (where its list file goes), its printer's port is mapped to a file, and the
// test reaches its controls by their ids, answers its message boxes and reads the printer's bytes.
#pragma once
#include "e2e.h"
#include "bmp_fixture.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdint>
#include <string>
#include <vector>

namespace flarix_e2e {

extern const wchar_t kAppTitle[];

// A message box as the test saw it before answering it.
struct Box {
    std::wstring text;
    std::wstring title;
    bool found = false;
};

class FlarixTool : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A path in the program's folder.
    static std::wstring InFolder(const std::wstring& name);
    static std::string InFolderA(const std::string& name);
    // Writes a 24-bit bitmap of the picture into the program's folder; returns its full path.
    static std::string WriteBitmap(const std::string& name, const flarix_test::Picture& picture);
    // Writes the list file with these values ("path|title|size|height|width").
    static void WriteList(const std::vector<std::string>& values);
    // The values of the list file, in key order ("Logofile1", ...).
    static std::vector<std::string> ReadList();
    // A printer on LPT1:, whose bytes reach port.prn in the program's folder.
    static void AddPrinterOnFile(const std::wstring& name, const std::wstring& driver);

    // Starts the program (with extra environment variables "A=1\nB=2") and waits for its main window.
    void Start(const std::wstring& environment = L"");
    // Puts the test double of the Flarix control in the real one's place (tests/support/flarix_double).
    static void UseControlDouble();
    // "Open file...": chooses the file in the open dialog; false when no dialog came.
    bool AddThroughDialog(const std::string& path);
    // Closes the main window and waits for the program to end.
    void Close();

    HWND Ctl(int id) const;
    void Click(int id) const;          // posted, as a user's click
    void SetText(int id, const std::wstring& text) const;
    std::wstring Text(int id) const;
    bool Enabled(int id) const;
    bool HasPicture(int id) const;     // an image box showing a bitmap
    bool Visible(int id) const;
    HWND Focus() const;                // the control with the keyboard focus in the program
    // Selects a row (1-based) of the logo list as a user's click does.
    void SelectRow(int row) const;
    // Clicks a row (1-based) with the mouse, as a user does; also the row already selected.
    void ClickRow(int row) const;
    int RowCount() const;
    // Waits until the program has handled every message posted to it so far (only when no message
    // box is expected: a box's own loop takes the marker early).
    void Settle() const;
    // Waits for a message box, reads it, answers it with the button.
    Box Answer(int button = IDOK, DWORD timeoutMs = 30000) const;
    bool NoMessageBox() const;
    // Answers the box of a conversion that failed, which names the bitmap's path under the title
    // alone (and on a line of its own the cause, when the tool can tell it), then waits until the
    // program has handled what follows.
    void AnswerCannotConvert(const std::string& path, const std::wstring& cause = L"") const;

    // The printer's bytes (empty when nothing was sent), and forgetting them.
    static std::vector<uint8_t> PortBytes();
    static void ClearPort();

    e2e::Process m_process;
    HWND m_main = nullptr;
};

} // namespace flarix_e2e
