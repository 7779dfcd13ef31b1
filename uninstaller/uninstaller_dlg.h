// The uninstaller's main dialog: spooler check, the list of installed family printers with its
// per-row bookkeeping, "Select ALL", the About box, and the removal sequence started by
// "Uninstallation(&D)" with its closing steps (completion dialog, restart, end of the program).
#pragma once
#include "classlib.h"
#include "program_dialog.h"
#include "res/unmarvane_ids.h"
#include "uninstaller_calls.h"
#include "xpbutton.h"

namespace unmarvane {

class CUninstallerDlg : public CProgramDialog {
public:
    enum { IDD = IDD_UNMARVANE_DIALOG };
    explicit CUninstallerDlg(UninstallerCalls& calls = RealUninstallerCalls());
    ~CUninstallerDlg() override;

    // The installed-printer list and the selection; each function's comment in uninstaller_dlg.cpp
    // names the globals it recounts.
    int FillInstalledPrinterList();
    int CheckDefaultPrinter();
    int OnSelchangePrinterList();
    void OnSelectAll();
    BOOL GetNextCheckedPrinter();

    // The removal sequence and its parts.
    void OnUninstall();
    void ReportStep(const char* text, int position);
    int MoveDefaultPrinter(int mode);

    void OnCancel() override;

    // Controls, in the order of the data exchange.
    CButton m_SelectAllButton;
    CStatic m_ModelName;
    CStatic m_ProgressLabel;
    CStatic m_ModelNameLabel;
    CButton m_ModelGroup;
    CStatic m_InstallerVersionLabel;
    CStatic m_DriverVersionLabel;
    CXPButton m_ExitButton;
    CXPButton m_UninstallButton;
    CCheckListBox m_PrinterList;
    CStatic m_Status;
    CProgressCtrl m_Progress;

    int m_nAnsiCodePage = 0;
    char m_szDefaultPrinter[256] = {};
    DWORD m_dwDefaultPrinterSize = 0;
    int m_bDefaultIsFamily = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;


private:
    // Counts the checked items of the listed ones (checking each first when checkAll) and
    // prepares the removal counters; returns g_nSelectedTotal.
    int CountCheckedPrinters(bool checkAll);
    // Removes the next checked printer, its data key and its driver by walking kRemovalSteps;
    // false when a failure ended the sequence.
    bool RemoveOnePrinter();
    struct RemovalStep;
    static const RemovalStep kRemovalSteps[];
    // The actions of the removal steps; each false when its failure ended the sequence.
    bool TakeNextPrinter(HANDLE& printer);
    bool OpenCurrentPrinter(HANDLE& printer);
    bool DeleteCurrentPrinterKey(HANDLE& printer);
    bool DeleteCurrentPrinter(HANDLE& printer);
    bool DeleteCurrentDriver(HANDLE& printer);
    // The printer processor's and the driver's files and the uninstall entry, when every listed
    // printer goes.
    bool RemoveSharedFiles(HANDLE& printer);
    // Ends the sequence after a failure: the message, Exit enabled again.
    void FailSequence(const char* text);
    void Pause();
    // The completion dialog, the restart on request and the end of the program.
    void CloseAfterRemoval();

    UninstallerCalls& m_calls;
};

}  // namespace unmarvane
