// Flarix: the NV logo list tool. The application opens its main window frmFlarix at start-up and
// ends when it and any preview window still open have been closed.
#include "form.h"
#include "frm_flarix.h"

namespace {

class CFlarixApp : public CFormsApp {
public:
    BOOL InitInstance() override
    {
        AfxEnableControlContainer();
        Enable3dControlsStatic();
        static frmFlarix mainForm;
        m_pMainWnd = &mainForm;
        mainForm.Show();
        return TRUE;
    }
};

CFlarixApp theApp;

} // namespace
