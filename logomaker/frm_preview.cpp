// frmPreview.
#include "frm_preview.h"
#include "mod_nv_upload.h"
#include "tessle_ids.h"

// One function-local static serves every opener, so the controls and the opener pointer are shared
// by all calls.
frmPreview& frmPreview::Instance()
{
    static frmPreview form;
    return form;
}

frmPreview::frmPreview() : CForm(FormLayout{"Preview", 10035, 8700, true, IDI_LOGO_TOOL})
{
}

void frmPreview::Show(const CVbListView& openerList)
{
    // OnLoad runs inside CForm::Show and reads this pointer there. Clearing it afterwards keeps
    // the form, which may outlive the main window, from holding a dangling pointer.
    m_openerList = &openerList;
    CForm::Show();
    m_openerList = nullptr;
}

void frmPreview::CreateControls()
{
    cmdPreviewExit.Create(*this, IDC_PREVIEW_EXIT, "E&xit", {7800, 240, 2055, 855});
    cmdPreviewExit.Click = [this] { Unload(); };
    Picture3.Create(*this, IDC_PREVIEW_PICTURE3, {0, 0, 7695, 8535});
    imgLogo2.Create(Picture3, IDC_PREVIEW_IMGLOGO2, {0, 0, 0, 0});
}

void frmPreview::OnLoad()
{
    if (glngSelectedIndex > 0 && m_openerList && m_openerList->ItemCount() > 0) {
        imgLogo2.SetStretch(false);
        imgLogo2.LoadPicture(gstrPrintedImagePath);  // a file that cannot be read leaves it empty
    }
}
