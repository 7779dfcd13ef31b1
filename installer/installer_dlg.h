// The installer's main dialog: spooler check, the model or clone list with its installed and
// chosen flags, the clone count, the About box, and the Install and Exit buttons.
#pragma once
#include "classlib.h"
#include "installer_calls.h"
#include "program_dialog.h"
#include "res/marvane_ids.h"
#include "xpbutton.h"

class CInstallerDlg : public CProgramDialog {
public:
    enum { IDD = IDD_MARVANE_DIALOG };
    // calls: the platform calls of the dialog and of the install sequence it starts.
    explicit CInstallerDlg(InstallerCalls& calls = RealInstallerCalls());
    InstallerCalls& Calls() const { return m_calls; }
    ~CInstallerDlg() override;

    // Entries of the shown list and their marking.
    void MarkInstalledPrinters();
    int CountCheckedModels();
    BOOL GetNextCheckedPrinter();
    // The table the list shows: the clone names in clone mode, else the model names.
    const char (*ShownNameTable() const)[128];

    // Controls and state the install sequence works with.
    CCheckListBox m_ModelList;
    CProgressCtrl m_Progress;
    CStatic m_Status;
    CEdit m_CloneCountEdit;
    CButton m_CloneCheck;
    CXPButton m_InstallButton;
    CXPButton m_ExitButton;
    CString m_strCloneCount;
    int m_nCloneMode = 0;
    char m_szCloneCount[64] = {};
    int m_nCloneCount = 1;
    CString m_szPortName;  // the chosen port name, whole
    char m_szTcpIpPortName[32] = {};
    char m_szIpAddress[32] = {};
    char m_szRegPath[1024] = {};
    int m_nAnsiCodePage = 0;

    void OnCancel() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;

    void OnInstall();
    void OnSelchangeModelList();
    void OnCloneCheck();
    void OnChangeCloneCount();

private:
    InstallerCalls& m_calls;
    void ClearInstalledFlags();
    void DeleteAllItems();
    void ListEntries(const char (*names)[128], int count);
    void PreCheckClones();
    bool m_bInitialExchange = false;
    int m_nWalkIndex = 0;
    char m_szWalkName[128] = {};
};
