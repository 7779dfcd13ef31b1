// CInterfaceDlg: the choice of the printer's interface, port and code page, with a picture of
// the chosen interface and the detected processor kind. Its results are left in m_szPortName,
// m_szIpAddress and the globals g_nCodePageIndex, g_nOsType, g_nCpuKind and g_bUsbPosPort.
#pragma once
#include "classlib.h"
#include "ip_address_dlg.h"
#include "os_detect.h"
#include "picturectrl.h"
#include "xpbutton.h"

class CInterfaceDlg : public CDialog {
public:
    // os: the calls the operating system and processor are detected with.
    explicit CInterfaceDlg(CWnd* pParent = nullptr, OsInfo& os = RealOsInfo());
    ~CInterfaceDlg() override;

    // Refills the port name list and the port list for an interface kind (0 Serial, 1 Bluetooth,
    // 2 Parallel, 3 USB, 4 Ethernet, 5 Wi-Fi); returns the number of names listed.
    int FillPortList(int nKind);

    OsInfo& m_os;
    char m_szIpAddress[32];  // dotted address confirmed for Ethernet or Wi-Fi; empty when none
    CString m_szPortName;    // whole text of the selected port list item; empty when the list is empty

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

    void OnSerial();
    void OnBluetooth();
    void OnParallel();
    void OnUsb();
    void OnEthernet();
    void OnWifi();
    void OnSelchangeCodePage();
    void OnSelchangePort();
    LRESULT OnPaint();

    CPictureCtrl m_picture;
    CIPAddressDlg m_dlgIpAddress;
    CStringArray m_arrPortNames;
    CComboBox m_cbProcessor;
    CComboBox m_cbPort;
    CComboBox m_cbCodePage;
    CXPButton m_btnOK;
    CXPButton m_btnExit;

private:
    // Checks the radio of interface kind nKind, refills the port list, selects its first item and
    // shows the interface's picture; Ethernet and Wi-Fi then ask for the printer's address.
    void ChooseInterface(int nKind);
    // m_szPortName := text of port list item i (empty when there is none).
    void TakePortName(int i);
    void ShowPicture(UINT nBitmapId);
};
