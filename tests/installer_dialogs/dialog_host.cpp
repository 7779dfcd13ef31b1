// A test program that opens one of the installer's dialogs, named on the command line, the way the
// install sequence does, and writes what the install sequence would read into a result file.
//   installer_dialog_host.exe interface|ipaddress|defaultprinter|complete|portselect|detect RESULT_FILE
#include "classlib.h"
#include "code_pages.h"
#include "complete_dlg.h"
#include "default_printer_dlg.h"
#include "globals.h"
#include "interface_dlg.h"
#include "ip_address_dlg.h"
#include "os_detect.h"
#include "port_select_dlg.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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
            CInterfaceDlg dlg;
            result = dlg.DoModal();
            out.Add("port", dlg.m_szPortName);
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
