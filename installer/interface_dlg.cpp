// CInterfaceDlg: start-up state, the interface choices, the port list and the code-page list.
#include "interface_dlg.h"
#include "code_pages.h"
#include "globals.h"
#include "icon_button.h"
#include "os_detect.h"
#include "res/dialogs_ids.h"
#include <winspool.h>
#include <cstring>
#include <vector>

namespace {
// Interface kinds, the FillPortList argument.
enum { kSerial = 0, kBluetooth = 1, kParallel = 2, kUsb = 3, kEthernet = 4, kWifi = 5 };

// The interfaces by kind: radio, picture, and whether the printer's address is asked for.
const struct {
    int radio;
    UINT bitmap;
    bool asksAddress;
} kInterfaces[] = {
    {IDC_IFACE_SERIAL, IDB_SERIAL, false},
    {IDC_IFACE_BLUETOOTH, IDB_BLUETOOTH, false},
    {IDC_IFACE_PARALLEL, IDB_PARALLEL, false},
    {IDC_IFACE_USB, IDB_USB, false},
    {IDC_IFACE_ETHERNET, IDB_ETHERNET, true},
    {IDC_IFACE_WIFI, IDB_WIFI, true},
};

// The detected g_nCpuKind is used directly as the list index, so these texts must stay in the
// order of the processor kind values.
const char* const kProcessorTexts[] = {"32-Bit OS", "64-Bit OS", "Itanium"};
}

// The OsInfo is held by reference and must outlive the dialog.
CInterfaceDlg::CInterfaceDlg(CWnd* pParent, OsInfo& os)
    : CDialog(IDD_INTERFACE_DIALOG, pParent), m_os(os), m_szIpAddress{}
{
}

CInterfaceDlg::~CInterfaceDlg() = default;

void CInterfaceDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CPU_LIST, m_cbProcessor);
    DDX_Control(pDX, IDC_PORT_LIST, m_cbPort);
    DDX_Control(pDX, IDC_CODE_PAGE_LIST, m_cbCodePage);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnExit);
}

BOOL CInterfaceDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Must come before the processor list is selected below, which shows the g_nCpuKind set here.
    DetectOsAndCpu(m_os);

    // Items are added in table order, so a list index is also the index into CodePageTable that
    // g_nCodePageIndex holds.
    for (const CodePageRow& row : CodePageTable) m_cbCodePage.AddString(row.pszListText);
    m_cbCodePage.SetCurSel(g_nCodePageIndex);

    std::memset(m_szIpAddress, 0, sizeof m_szIpAddress);
    // Forgets the address of an earlier run, so the address dialog offers its default until a new
    // address is confirmed.
    m_dlgIpAddress.m_bHasAddress = 0;

    for (const char* text : kProcessorTexts) m_cbProcessor.AddString(text);
    m_cbProcessor.SetCurSel(g_nCpuKind);
    m_cbProcessor.EnableWindow(FALSE);

    FillPortList(kUsb);
    ::CheckRadioButton(m_hWnd, IDC_IFACE_SERIAL, IDC_HIDDEN_WIN2012, IDC_IFACE_USB);
    g_bUsbPosPort = 1;
    m_cbPort.SetCurSel(0);
    // Needs the filled list: for USB its single item is "USB", which becomes the port name.
    TakePortName(0);
    ::OutputDebugStringA(m_szPortName);

    ShowPicture(IDB_USB);

    PrepareIconButton(*this, m_btnOK, IDI_OK);
    PrepareIconButton(*this, m_btnExit, IDI_INTERFACE_EXIT);
    return TRUE;
}

int CInterfaceDlg::FillPortList(int nKind)
{
    // The combo box and the name array are emptied together and refilled in the same order, so
    // that an index means the same port in both.
    m_cbPort.SendMessage(CB_RESETCONTENT);
    m_arrPortNames.RemoveAll();

    DWORD needed = 0, returned = 0;
    ::EnumPortsA(nullptr, 2, nullptr, 0, &needed, &returned);
    // The first call, made without a buffer, only reports the size needed. The second fills the
    // buffer with the records and the strings they point to. If it fails, no spooler port is
    // listed, but the fixed names below are still added.
    std::vector<BYTE> buffer(needed ? needed : 1);
    if (needed && ::EnumPortsA(nullptr, 2, buffer.data(), needed, &needed, &returned)) {
        const auto* ports = reinterpret_cast<const PORT_INFO_2A*>(buffer.data());
        // Only the first three characters are compared, so "COM1:" and "COM12:" both count as
        // serial. Bluetooth shares the COM ports with serial. USB, Ethernet and Wi-Fi have no
        // prefix, which skips the loop.
        const char* prefix = nKind == kSerial || nKind == kBluetooth ? "COM" : nKind == kParallel ? "LPT" : nullptr;
        for (DWORD i = 0; prefix && i < returned; ++i) {
            const char* name = ports[i].pPortName;
            if (name && std::strncmp(name, prefix, 3) == 0) m_arrPortNames.Add(name);
        }
    }
    if (nKind == kUsb) m_arrPortNames.Add("USB");
    if (nKind == kEthernet || nKind == kWifi) m_arrPortNames.Add("TCP/IP");

    for (int i = 0; i < m_arrPortNames.GetSize(); ++i) m_cbPort.AddString(m_arrPortNames[i]);
    return m_arrPortNames.GetSize();
}

void CInterfaceDlg::TakePortName(int i)
{
    // Emptied first, so an index out of range, such as the -1 of a list without a selection,
    // leaves no stale name behind.
    m_szPortName = "";
    if (i < 0 || i >= m_cbPort.GetCount()) return;
    // the whole name, however long: a cut name could be another port's
    m_cbPort.GetLBText(i, m_szPortName);
}

void CInterfaceDlg::ShowPicture(UINT nBitmapId)
{
    m_picture.ReplaceStatic(GetDlgItem(IDC_IFACE_PICTURE));
    m_picture.LoadBitmapResource(nBitmapId);
    m_picture.SetSizingMode(CPictureCtrl::kFitInside);
}

void CInterfaceDlg::ChooseInterface(int nKind)
{
    // The kind is the row number, so kInterfaces must keep the order of the enum: kUsb is 3 and
    // picks the fourth row. There is no range check; nKind must be 0 to 5.
    const auto& row = kInterfaces[nKind];
    ::CheckRadioButton(m_hWnd, IDC_IFACE_SERIAL, IDC_HIDDEN_WIN2012, row.radio);
    FillPortList(nKind);
    // Selecting an item from code sends no CBN_SELCHANGE, so OnSelchangePort does not run and
    // TakePortName has to be called here as well.
    m_cbPort.SetCurSel(0);
    if (!row.asksAddress) {
        TakePortName(0);
        ShowPicture(row.bitmap);
        return;
    }
    // The picture is changed before the address dialog opens, because DoModal does not return
    // until that dialog is closed.
    ShowPicture(row.bitmap);
    // A cancelled address dialog, or one that failed its port monitor check, keeps the earlier
    // m_szIpAddress; the interface and its "TCP/IP" port stay chosen either way.
    if (m_dlgIpAddress.DoModal() == IDOK) {
        // the new text replaces the earlier address entirely, nothing of a longer one behind it
        std::memset(m_szIpAddress, 0, sizeof m_szIpAddress);
        lstrcpynA(m_szIpAddress, m_dlgIpAddress.m_szAddress, sizeof m_szIpAddress);
        // Makes the address dialog offer this address when it is next opened.
        m_dlgIpAddress.m_bHasAddress = 1;
    }
    TakePortName(0);
}

void CInterfaceDlg::OnSerial() { ChooseInterface(kSerial); }
void CInterfaceDlg::OnBluetooth() { ChooseInterface(kBluetooth); }
void CInterfaceDlg::OnParallel() { ChooseInterface(kParallel); }
void CInterfaceDlg::OnUsb() { ChooseInterface(kUsb); }
void CInterfaceDlg::OnEthernet() { ChooseInterface(kEthernet); }
void CInterfaceDlg::OnWifi() { ChooseInterface(kWifi); }

void CInterfaceDlg::OnSelchangeCodePage()
{
    g_nCodePageIndex = m_cbCodePage.GetCurSel();
}

void CInterfaceDlg::OnSelchangePort()
{
    TakePortName(m_cbPort.GetCurSel());
}

LRESULT CInterfaceDlg::OnPaint()
{
    // Default processing validates the window; without it Windows would keep sending WM_PAINT.
    return Default();
}

BOOL CInterfaceDlg::OnCommand(WPARAM wp, LPARAM lp)
{
    const int id = LOWORD(wp);
    switch (HIWORD(wp)) {
    case BN_CLICKED:
        switch (id) {
        case IDC_IFACE_SERIAL: OnSerial(); return TRUE;
        case IDC_IFACE_BLUETOOTH: OnBluetooth(); return TRUE;
        case IDC_IFACE_PARALLEL: OnParallel(); return TRUE;
        case IDC_IFACE_USB: OnUsb(); return TRUE;
        case IDC_IFACE_ETHERNET: OnEthernet(); return TRUE;
        case IDC_IFACE_WIFI: OnWifi(); return TRUE;
        case IDC_HIDDEN_WINXP:
        case IDC_HIDDEN_WIN2003:
        case IDC_HIDDEN_VISTA:
        case IDC_HIDDEN_WIN2008:
        case IDC_HIDDEN_WIN7:
        case IDC_HIDDEN_WIN8:
        case IDC_HIDDEN_WIN2012:
            return TRUE;  // the hidden version radios do nothing
        default:
            break;
        }
        break;
    case CBN_SELCHANGE:
        switch (id) {
        case IDC_CODE_PAGE_LIST: OnSelchangeCodePage(); return TRUE;
        case IDC_PORT_LIST: OnSelchangePort(); return TRUE;
        default:
            break;
        }
        break;
    default:
        break;
    }
    // Everything not handled above, such as the OK and Exit buttons, is left to the base class.
    return CDialog::OnCommand(wp, lp);
}

LRESULT CInterfaceDlg::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_PAINT:
        return OnPaint();
    default:
        break;
    }
    return CDialog::WindowProc(msg, wp, lp);
}
