// frmProgress.
#include "frm_progress.h"
#include "mod_nv_upload.h"
#include "tessle_ids.h"

// Callers share one static form, so mlngMax and mlngValue keep their last values until a caller
// sets them again.
frmProgress& frmProgress::Instance()
{
    static frmProgress form;
    return form;
}

frmProgress::frmProgress() : CForm(FormLayout{"Progress", 4680, 780, false, 0})
{
}

void frmProgress::CreateControls()
{
    ProBar.Create(*this, IDC_PROGRESS_PROBAR, {180, 180, 4275, 315});
}

void frmProgress::OnLoad()
{
    CenterOnScreen();
    SetCaption(gstrAppTitle);
    mblnShow = true;
}

void frmProgress::OnUnload()
{
    mblnShow = false;
}

void frmProgress::ProBarShow()
{
    // The maximum goes first, so that the value is set against the new range.
    ProBar.SetMax(mlngMax);
    ProBar.SetValue(mlngValue);
    DoEvents();
}
