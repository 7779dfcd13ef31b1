// TessleMaker, the NV logo image maker: the application opens the main window, and the program
// ends when the main window and any preview window still open have been unloaded.
#include "form.h"
#include "frm_nv_upload.h"

class CTessleMakerApp : public CFormsApp {
public:
    BOOL InitInstance() override
    {
        frmNVUpload& main = frmNVUpload::Instance();
        main.Show();
        m_pMainWnd = &main;
        return main.IsLoaded() ? TRUE : FALSE;
    }
};

CTessleMakerApp theApp;
