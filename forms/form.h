// CForm: a VB-style form of the logo tools, a top-level window built in code. Geometry is in twips
// converted at the screen's resolution; fixed single border, caption, font Arial 9; load and unload
// events; modeless and modal show; the program ends when its last loaded form unloads.
// CContainer: what holds controls (a form, a tab page, a frame, a picture box).
// CFormsApp: the application whose message loop gives loaded forms Tab and arrow-key navigation.
#pragma once
#include "classlib.h"
#include "twips.h"
#include <memory>
#include <string>
#include <vector>

class CForm;
class CVbOptionButton;

class CContainer {
public:
    virtual ~CContainer() = default;
    // The window the contained controls are children of.
    virtual HWND ContainerWindow() const = 0;
    // Where the container's (0, 0) lies in that window's client area, in pixels.
    virtual POINT ContainerOrigin() const = 0;
    virtual CForm& ContainerForm() = 0;
    // Option buttons placed directly in this container: one group, one of them selected.
    std::vector<CVbOptionButton*> m_optionGroup;
};

struct FormLayout {
    const char* caption = "";
    int widthTwips = 0;   // size of the window's client area (the caption and borders come on top)
    int heightTwips = 0;
    bool controlBox = true;  // system menu and close box
    UINT iconId = 0;          // icon resource of the program; 0: none
};

class CForm : public CWnd, public CContainer {
public:
    explicit CForm(const FormLayout& layout);
    ~CForm() override;  // a form still loaded is taken down without its unload event

    // VB's Load: creates the window hidden where Windows places new windows, places the controls
    // (CreateControls) and runs OnLoad. True when the form is loaded afterwards (OnLoad may unload it).
    bool Load();
    // Modeless show: loads the form when needed, shows it and brings it to the front.
    void Show();
    // Modal show: as Show, then runs until the form unloads; the other forms are disabled meanwhile.
    void ShowModal();
    // VB's Unload: runs OnUnload, then destroys the window; the last loaded form ends the program.
    // The close box unloads the form, and so does the end of the Windows session (logoff, shutdown):
    // each form agrees to the end and unloads when it comes.
    void Unload();
    bool IsLoaded() const { return m_loaded; }

    // Left = (screen width - form width) / 2, Top = (screen height - form height) / 2.
    void CenterOnScreen();
    void SetCaption(const std::string& caption);
    std::string Caption() const;
    // A message box owned by this form (see msgbox.h); the button chosen.
    int MsgBox(const std::string& prompt, UINT buttonsAndIcon, const std::string& title);

    const ScreenDpi& Dpi() const { return m_dpi; }
    HFONT Font() const { return m_font; }
    // A further font of the form (face, size in points); the form owns it.
    HFONT MakeFont(const char* face, double points);

    HWND ContainerWindow() const override { return m_hWnd; }
    POINT ContainerOrigin() const override { return POINT{0, 0}; }
    CForm& ContainerForm() override { return *this; }

    // The forms loaded now, in the order they were loaded.
    static const std::vector<CForm*>& LoadedForms();
    // Gives the message to the dialog navigation of the form it belongs to; true when used there.
    static bool PreTranslate(MSG& msg);

protected:
    // Places every control of the form; runs before OnLoad each time the form loads.
    virtual void CreateControls() {}
    virtual void OnLoad() {}
    virtual void OnUnload() {}
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    FormLayout m_layout;
    ScreenDpi m_dpi;
    HFONT m_font = nullptr;           // one of m_fonts
    std::vector<CFontHandle> m_fonts; // the form's fonts, deleted when the form goes
    CIconHandle m_bigIcon, m_smallIcon;
    bool m_loaded = false;
    bool m_unloading = false;  // OnUnload is running
    void DeleteFonts();
    void SinkFrames();
};

// Lets the pending window messages run once (VB's DoEvents); a WM_QUIT is kept for the main loop.
void DoEvents();

class CFormsApp : public CWinApp {
public:
    using CWinApp::CWinApp;
    int Run() override;
};
