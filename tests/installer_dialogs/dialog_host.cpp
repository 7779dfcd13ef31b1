// A test program that opens one of the installer's dialogs, named on the command line, the way the
// install sequence does, and writes what the install sequence would read into a result file.
//   installer_dialog_host.exe interface|ipaddress|defaultprinter|complete|portselect|detect RESULT_FILE
// While it runs, the interface dialog also answers the questions of dialog_host_messages.h.
#include "classlib.h"
#include "code_pages.h"
#include "complete_dlg.h"
#include "default_printer_dlg.h"
#include "dialog_host_messages.h"
#include "globals.h"
#include "interface_dlg.h"
#include "ip_address_dlg.h"
#include "os_detect.h"
#include "port_select_dlg.h"
#include "top_down_32.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// "key=value" lines; bytes as hex so that what follows a text's end is seen too.
class ResultWriter {
public:
    void Add(const char* key, const std::string& value) { m_text += std::string(key) + "=" + value + "\n"; }
    void Add(const char* key, int value) { Add(key, std::to_string(value)); }
    void AddBytes(const char* key, const char* bytes, size_t n)
    {
        std::string hex;
        char two[3];
        for (size_t i = 0; i < n; ++i) {
            std::snprintf(two, sizeof two, "%02x", (unsigned char)bytes[i]);
            hex += two;
        }
        Add(key, hex);
    }
    bool Save(const char* path) const
    {
        FILE* f = std::fopen(path, "wb");
        if (!f) return false;
        std::fwrite(m_text.data(), 1, m_text.size(), f);
        std::fclose(f);
        return true;
    }

private:
    std::string m_text;
};

// A bitmap's size and its pixels as 32-bit rows, top row first; no pixels when it is no bitmap.
struct Pixels {
    LONG width = 0, height = 0;
    std::vector<DWORD> bits;
    bool operator==(const Pixels& o) const { return width == o.width && height == o.height && bits == o.bits; }
};

Pixels ReadPixels(HBITMAP bmp)
{
    Pixels p;
    BITMAP bm{};
    if (!bmp || !::GetObjectA(bmp, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return p;
    HDC screen = ::GetDC(nullptr);
    std::vector<DWORD> bits = ReadTopDown32(screen, bmp, bm.bmWidth, bm.bmHeight);
    ::ReleaseDC(nullptr, screen);
    if (bits.empty()) return p;
    p.width = bm.bmWidth;
    p.height = bm.bmHeight;
    p.bits = std::move(bits);
    return p;
}

// The interface dialog, answering the tests' questions about its port list and its picture.
class CInterfaceDlgProbe : public CInterfaceDlg {
protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
    {
        if (msg == dialog_host::kAskFillPortList) return FillPortList(static_cast<int>(wp));
        if (msg == dialog_host::kAskPictureIs) return PictureIs(static_cast<UINT>(wp));
        return CInterfaceDlg::WindowProc(msg, wp, lp);
    }

private:
    BOOL PictureIs(UINT bitmapId)
    {
        HBITMAP resource = ::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(bitmapId));
        Pixels expected = ReadPixels(resource);
        if (resource) ::DeleteObject(resource);
        Pixels shown = ReadPixels(m_picture.GetBitmap());
        return !expected.bits.empty() && shown == expected;
    }
};

void AddGlobals(ResultWriter& out)
{
    out.Add("codepage", g_nCodePageIndex);
    out.Add("ostype", g_nOsType);
    out.Add("cpukind", g_nCpuKind);
    out.Add("usbpos", g_bUsbPosPort);
    out.Add("setdefault", g_bSetDefaultPrinter);
    out.Add("portkind", g_nPortKind);
}

class CDialogHostApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        if (__argc < 3) return FALSE;
        const std::string which = __argv[1];
        ResultWriter out;
        g_nCodePageIndex = kDefaultCodePageIndex;
        INT_PTR result = -1;
        if (which == "interface") {
            CInterfaceDlgProbe dlg;
            result = dlg.DoModal();
            out.Add("port", dlg.m_szPortName.GetString());
            out.Add("ip", dlg.m_szIpAddress);
            out.AddBytes("ip_bytes", dlg.m_szIpAddress, sizeof dlg.m_szIpAddress);
        } else if (which == "ipaddress") {
            CIPAddressDlg dlg;
            result = dlg.DoModal();
            out.Add("address", dlg.m_szAddress);
        } else if (which == "defaultprinter") {
            CDefaultPrinterDlg dlg;
            result = dlg.DoModal();
        } else if (which == "complete") {
            CCompleteDlg dlg;
            result = dlg.DoModal();
        } else if (which == "portselect") {
            CPortSelectDlg dlg;
            result = dlg.DoModal();
        } else if (which == "detect") {
            DetectOsAndCpu();
            result = 0;
        }
        out.Add("result", (int)result);
        AddGlobals(out);
        out.Save(__argv[2]);
        return FALSE;
    }
};

CDialogHostApp theApp;

}  // namespace
