// frmProgress: the logo tools' progress window, shown around one long call into the Flarix
// control. Callers show it (which loads it), set mlngMax and mlngValue, call ProBarShow, make the
// call and unload it; the bar is not advanced during the call.
#pragma once
#include "vb_controls.h"
#include <cstdint>

class frmProgress : public CForm {
public:
    // The program's one progress window.
    static frmProgress& Instance();

    int32_t mlngMax = 0;
    int32_t mlngValue = 0;
    bool mblnShow = false;  // true while the window is loaded

    // Copies mlngMax and mlngValue to the bar, then lets the pending window messages run once, so
    // the window is painted before the blocking call.
    void ProBarShow();

    CVbProgressBar ProBar;

protected:
    frmProgress();
    void CreateControls() override;
    void OnLoad() override;
    void OnUnload() override;
};
