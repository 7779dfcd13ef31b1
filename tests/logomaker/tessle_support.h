// Driving TessleMaker.exe in the test's Wine prefix: the program copied into its own folder (where
// its "TessleFiles.ini" lives), a printer "ORVEN KRM520" whose port writes to a file there, its
// controls found by id (logomaker/tessle_ids.h), its list view read and clicked across processes,
// its message boxes read and answered.
#pragma once
#include "e2e.h"
#include "nv_decoder.h"
#include "tessle_ids.h"
#include <windows.h>
#include <cstdint>
#include <string>
#include <vector>

namespace tessle_test {

extern const wchar_t kFolder[];    // C:\tessle, the program's folder
extern const wchar_t kAppTitle[];  // the main window's caption
extern const wchar_t kPrinter[];   // "ORVEN KRM520"

std::string Narrow(const std::wstring& wide);
std::wstring Widen(const std::string& ansi);
// The Linux path of a Windows path (Wine).
std::wstring UnixPath(const std::wstring& windowsPath);

// "path|title|size|height|width": the list file's value of a bitmap of width x height dots.
std::string Entry(const std::string& path, int width, int height);
// The commands of bytes the printer received, decoded by the protocol's decoder.
std::vector<flarix_test::DecodedCommand> Decode(const std::vector<uint8_t>& bytes);
// Registers the control's test double in place of the control for the programs started next.
void UseControlDouble();

// A message box as the test saw it before answering it.
struct Box {
    std::wstring title, text;
    bool found = false;
};

class Tessle;
// With the control's test double answering the device calls with these statuses in turn ("1,-5"):
// a printer, a list of one 40 x 16 bitmap "a.bmp", the program started and its upload tab shown.
void StartWithStatuses(Tessle& t, const std::wstring& statuses);

class Tessle {
public:
    // Makes the program's folder with TessleMaker.exe in it.
    Tessle();
    ~Tessle();

    // Adds an installed printer on LPT1: (its port writes to PortFile()).
    bool AddPrinter(const std::wstring& name);
    // Writes a bitmap into the program's folder; returns its full path.
    std::string Bitmap(const std::string& name, int width, int height);
    // Writes "TessleFiles.ini" with these values under "Logofile1", "Logofile2", ...
    void WriteList(const std::vector<std::string>& values);
    std::string ListFilePath() const;

    // Starts the program (extra environment "A=1\nB=2") and waits for its main window.
    bool Start(const std::wstring& environment = L"");
    DWORD Pid() const { return m_process.Id(); }
    HWND Main() const { return m_main; }
    bool WaitExit(DWORD ms = 15000) { return m_process.WaitExit(ms); }
    // What keeps it from ending, and whether it ends within ms more (e2e::NotEndedReport).
    std::string NotEndedReport(DWORD ms) { return e2e::NotEndedReport(m_process, ms); }
    bool Running() const { return m_process.IsRunning(); }

    // A visible top-level window of the program other than the main window and its message boxes,
    // by caption.
    HWND OtherWindow(const wchar_t* caption) const;
    // A control of the main window (or of another top-level window) by id, at any depth.
    HWND Ctl(int id, HWND top = nullptr) const;
    bool Enabled(int id) { return IsWindowEnabled(Ctl(id)) != FALSE; }
    bool Shown(int id) { return IsWindowVisible(Ctl(id)) != FALSE; }  // visible on screen
    SIZE Size(int id, HWND top = nullptr) const;
    bool HasPicture(int id, HWND top = nullptr) const;
    LRESULT Picture(int id) const;  // the image box's bitmap handle, 0 for none
    int Check(int id) { return (int)SendMessageW(Ctl(id), BM_GETCHECK, 0, 0); }

    // Shows tab 0 ("Preview") or 1 ("Image Upload to printer") as a user's arrow key does.
    void ShowTab(int tab);
    // Posts a click to a button, check box or option button.
    void Click(int id);
    // The slider's press near its right end.
    void PressSlider();

    // List view ListView(1).
    int Rows();
    std::wstring RowText(int row, int column);  // 1-based row, column 0-2
    void SelectRow(int row);                    // as a user's click on it

    // Waits for the next message box of the program, reads it and answers it with the button.
    Box Answer(int button = IDOK, DWORD timeoutMs = 15000);
    // The printer port file's bytes since the last call; the file is emptied.
    std::vector<uint8_t> TakePortBytes();
    std::wstring PortFile() const;

    // Adds a file through the real open-file dialog: types its path and presses Open.
    bool AddFileThroughDialog(const std::string& path);

private:
    e2e::Process m_process;
    HWND m_main = nullptr;
};

}  // namespace tessle_test
