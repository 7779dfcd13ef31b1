// The VB controls of the logo tools, each the matching standard Win32 control placed in twips inside
// its container: button, label, frame, check box, option button, text box, drop-down list, report
// list view, slider, tab control with pages, picture box, image box and progress bar; and control
// arrays addressed by index with one handler per array.
//
// The VB rules the windows rely on live here and nowhere else:
// - setting a check box's or an option button's Value from code runs its Click when the value
//   changes, as a user's click does (BM_SETCHECK itself notifies nobody);
// - option buttons placed directly in one container form a group that keeps one selected;
// - setting a drop-down list's ListIndex from code runs its Click;
// - a slider's MouseDown runs for a press of any mouse button (left, right, middle), before the
//   press moves the thumb, so it sees the value of that moment;
// - a list view's ItemClick comes from a row the user selects, and from a click on the row that is
//   already selected, never from a selection made in code.
#pragma once
#include "form.h"
#include <commctrl.h>
#include <functional>
#include <map>
#include <memory>
#include <string>

// The common part: creation in a container, Enabled, Visible, caption, place in twips.
class CVbControl : public CWnd {
public:
    void SetEnabled(bool enabled) { EnableWindow(enabled ? TRUE : FALSE); }
    bool Enabled() const { return IsWindowEnabled() != FALSE; }
    void SetVisible(bool visible) { ShowWindow(visible ? SW_SHOWNA : SW_HIDE); }
    // The control's own Visible, whether or not its tab page is shown.
    bool Visible() const { return (GetStyle() & WS_VISIBLE) != 0; }
    void SetCaption(const std::string& caption) { SetWindowText(caption.c_str()); }
    std::string Caption() const;
    // Moves the control to a place in twips relative to its container.
    void Move(const TwipsRect& place);
    const TwipsRect& Place() const { return m_place; }
    CContainer* Container() const { return m_container; }

protected:
    bool CreateIn(CContainer& in, LPCSTR cls, const std::string& text, DWORD style, DWORD exStyle, UINT id,
                  const TwipsRect& place);
    CContainer* m_container = nullptr;
    TwipsRect m_place;
};

class CVbButton : public CVbControl {
public:
    bool Create(CContainer& in, UINT id, const std::string& caption, const TwipsRect& place);
    std::function<void()> Click;
    BOOL OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
};

class CVbLabel : public CVbControl {
public:
    enum Align { kLeft, kRight };
    // autoSize: the width follows the caption's text (the left edge stays).
    bool Create(CContainer& in, UINT id, const std::string& caption, const TwipsRect& place, Align align = kLeft,
                bool autoSize = false);
    void SetCaption(const std::string& caption);

private:
    bool m_autoSize = false;
    void FitToText();
};

// A frame: a group box (none when borderless) that also holds controls placed relative to it.
class CVbFrame : public CVbControl, public CContainer {
public:
    bool Create(CContainer& in, UINT id, const std::string& caption, const TwipsRect& place, bool border = true);
    HWND ContainerWindow() const override { return m_container->ContainerWindow(); }
    POINT ContainerOrigin() const override { return m_origin; }
    CForm& ContainerForm() override { return m_container->ContainerForm(); }

private:
    POINT m_origin{};
};

class CVbCheckBox : public CVbControl {
public:
    bool Create(CContainer& in, UINT id, const std::string& caption, const TwipsRect& place);
    int Value() const;                // 0 unticked, 1 ticked
    void SetValue(int value);         // runs Click when the value changes
    std::function<void()> Click;
    BOOL OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
};

class CVbOptionButton : public CVbControl {
public:
    bool Create(CContainer& in, UINT id, const std::string& caption, const TwipsRect& place);
    bool Value() const;
    // On: the others of the group go off; Click runs when this button's value changes.
    void SetValue(bool value);
    std::function<void()> Click;
    BOOL OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
};

class CVbTextBox : public CVbControl {
public:
    bool Create(CContainer& in, UINT id, const std::string& text, const TwipsRect& place);
    std::string Text() const { return Caption(); }
    void SetText(const std::string& text) { SetCaption(text); }
    std::function<void()> Change;
    BOOL OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
};

// A drop-down list (a combo box whose text is one of its entries).
class CVbComboList : public CVbControl {
public:
    bool Create(CContainer& in, UINT id, const TwipsRect& place);
    void AddItem(const std::string& text);
    void Clear();
    int ListCount() const;
    std::string List(int index) const;
    int ListIndex() const;            // -1: none
    void SetListIndex(int index);     // runs Click
    std::string Text() const;         // the selected entry's text, "" for none
    std::function<void()> Click;
    BOOL OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
};

// A report-style list view; rows are addressed by their 1-based index as VB's ListItems are.
class CVbListView : public CVbControl {
public:
    bool Create(CContainer& in, UINT id, const TwipsRect& place);
    void AddColumn(const std::string& text, int widthTwips, bool rightAligned = false);
    int ItemCount() const;
    // The selected row (1-based), else the focused one; 0 when there is none.
    int SelectedIndex() const;
    // Selects and focuses a row from code (ItemClick does not run); 0 clears the selection.
    void SelectItem(int index);
    std::function<void(int index)> ItemClick;
    BOOL OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    int m_codeChange = 0;
    int m_pressedSelectedRow = -1;  // 0-based row under the press when it was already selected
};

// A horizontal slider (trackbar) with its minimum and maximum.
class CVbSlider : public CVbControl {
public:
    bool Create(CContainer& in, UINT id, const TwipsRect& place, int min, int max);
    int Value() const;
    void SetValue(int value);
    // Runs when the left, right or middle button goes down on the slider, before the press moves
    // the thumb.
    std::function<void()> MouseDown;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
};

// A tab control whose pages are containers: the controls of the shown page are shown, the others'
// are hidden.
class CVbTabStrip : public CVbControl {
public:
    class Page : public CWnd, public CContainer {
    public:
        HWND ContainerWindow() const override { return m_hWnd; }
        POINT ContainerOrigin() const override { return m_origin; }
        CForm& ContainerForm() override { return *m_form; }

    private:
        friend class CVbTabStrip;
        CForm* m_form = nullptr;
        POINT m_origin{};
    };

    bool Create(CContainer& in, UINT id, const TwipsRect& place, const std::vector<std::string>& captions);
    Page& Tab(int index) { return *m_pages.at((size_t)index); }
    int TabCount() const { return (int)m_pages.size(); }
    int CurrentTab() const;
    // Shows another page as a user's choice does: Click runs when the page changes.
    void SetCurrentTab(int index);
    std::string TabCaption(int index) const;
    std::function<void()> Click;
    BOOL OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;

private:
    void ShowPage(int index);
    std::vector<std::unique_ptr<Page>> m_pages;
};

// A picture box: a bordered child window that holds and clips its controls.
class CVbPictureBox : public CVbControl, public CContainer {
public:
    bool Create(CContainer& in, UINT id, const TwipsRect& place, COLORREF background = ::GetSysColor(COLOR_BTNFACE));
    HWND ContainerWindow() const override { return m_hWnd; }
    POINT ContainerOrigin() const override { return POINT{0, 0}; }
    CForm& ContainerForm() override { return m_container->ContainerForm(); }
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    CBrush m_background;
};

// An image box: shows a bitmap file. Stretch on: the picture fills the box; Stretch off: the box
// takes the picture's own size. Answers STM_GETIMAGE with the bitmap shown (NULL when none), so
// other programs can tell whether it holds a picture.
class CVbImage : public CVbControl {
public:
    bool Create(CContainer& in, UINT id, const TwipsRect& place);
    void SetStretch(bool stretch);
    bool Stretch() const { return m_stretch; }
    // Loads the bitmap file; false (and no picture) when it cannot be read.
    bool LoadPicture(const std::string& path);
    // Shows a bitmap resource of the program.
    bool LoadPictureResource(UINT id);
    void ClearPicture();
    bool HasPicture() const { return static_cast<bool>(m_bitmap); }
    SIZE PictureSize() const { return m_size; }
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void SetPicture(HBITMAP bitmap);
    void Paint();
    bool m_stretch = false;
    CBitmapHandle m_bitmap;
    SIZE m_size{};
};

class CVbProgressBar : public CVbControl {
public:
    bool Create(CContainer& in, UINT id, const TwipsRect& place);
    void SetMax(int32_t max);
    void SetValue(int32_t value);
    int32_t Max() const;
    int32_t Value() const;
};

// Controls addressed by their VB index, with one handler per array that receives the index.
template <class T>
class CControlArray {
public:
    // The members' indices: CControlArray<CVbButton> cmdUpload{0, 1, 2, 3}.
    CControlArray(std::initializer_list<int> indices)
    {
        for (int i : indices) m_items[i] = std::make_unique<T>();
    }
    // Members 0 to count - 1 (parentheses: braces give the list of indices above).
    explicit CControlArray(int count)
    {
        for (int i = 0; i < count; ++i) m_items[i] = std::make_unique<T>();
    }
    T& operator()(int index) { return *m_items.at(index); }
    const T& operator()(int index) const { return *m_items.at(index); }
    bool Has(int index) const { return m_items.count(index) != 0; }
    // Click of every member goes to the handler with the member's index.
    void OnClick(const std::function<void(int)>& handler)
    {
        for (auto& [i, item] : m_items) {
            const int index = i;
            item->Click = [handler, index] { handler(index); };
        }
    }
    template <class F>
    void ForEach(F f)
    {
        for (auto& [i, item] : m_items) f(i, *item);
    }

private:
    std::map<int, std::unique_ptr<T>> m_items;
};
