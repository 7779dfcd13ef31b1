// frmPreview: the logo tools' preview window. It shows the converted bitmap last stored by the
// main window (gstrPrintedImagePath) at the bitmap's own size, when an entry was shown
// (glngSelectedIndex > 0) and the list view of the main window that opened it has rows. It stays
// open until "E&xit" or its close box, also after the main window has closed.
#pragma once
#include "vb_controls.h"

class frmPreview : public CForm {
public:
    // The program's one preview window.
    static frmPreview& Instance();

    // "Printing Preview": loads the window looking at the opener's list view and shows it; when it
    // is already open, only brings it to the front (the picture is not reloaded).
    void Show(const CVbListView& openerList);

    CVbButton cmdPreviewExit;
    CVbPictureBox Picture3;
    CVbImage imgLogo2;

protected:
    frmPreview();
    void CreateControls() override;
    void OnLoad() override;

private:
    using CForm::Show;
    const CVbListView* m_openerList = nullptr;  // read only while loading
};
