// The VB controls: creation in twips, the Click-on-set rules, option groups, list view, slider,
// tab pages, picture box, image box and progress bar.
#include "vb_controls.h"
#include <algorithm>

namespace {
// A child window class of the layer: default procedure (the CWnd object handles it), given
// background.
LPCSTR ContainerClass()
{
    // A system colour given as a class brush is its index plus one.
    return AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
}
}

// ---- CVbControl ------------------------------------------------------------------------------

std::string CVbControl::Caption() const
{
    CString s;
    GetWindowText(s);
    return std::string((LPCSTR)s);
}

// Every control's Create ends up here. The place is converted at the form's resolution and then
// shifted by the container's origin: at 96 dots per inch a left of 150 twips is pixel 10, and in a
// container whose origin is at 20 the window starts at 30.
bool CVbControl::CreateIn(CContainer& in, LPCSTR cls, const std::string& text, DWORD style, DWORD exStyle, UINT id,
                          const TwipsRect& place)
{
    // Kept for later: Move and CVbOptionButton::SetValue reach the container through this pointer.
    m_container = &in;
    m_place = place;
    CForm& form = in.ContainerForm();
    RECT r = TwipsToPixelRect(place, form.Dpi());
    const POINT o = in.ContainerOrigin();
    ::OffsetRect(&r, o.x, o.y);
    CWnd* parent = CWnd::FromHandle(in.ContainerWindow());
    if (!CreateEx(exStyle, cls, text.c_str(), style | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, r, parent, id))
        return false;
    SetFont(form.Font(), FALSE);
    return true;
}

// Needs an earlier CreateIn, as the container supplies both the resolution and the origin.
void CVbControl::Move(const TwipsRect& place)
{
    m_place = place;
    RECT r = TwipsToPixelRect(place, m_container->ContainerForm().Dpi());
    const POINT o = m_container->ContainerOrigin();
    ::OffsetRect(&r, o.x, o.y);
    MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

// ---- CVbButton -------------------------------------------------------------------------------

bool CVbButton::Create(CContainer& in, UINT id, const std::string& caption, const TwipsRect& place)
{
    return CreateIn(in, "BUTTON", caption, BS_PUSHBUTTON | WS_TABSTOP, 0, id, place);
}

BOOL CVbButton::OnChildNotify(UINT msg, WPARAM wp, LPARAM, LRESULT* result)
{
    // The notification code is in the high word of wp; anything but a click is returned as not
    // handled.
    if (msg != WM_COMMAND || HIWORD(wp) != BN_CLICKED) return FALSE;
    if (Click) Click();
    *result = 0;
    return TRUE;
}

// ---- CVbLabel --------------------------------------------------------------------------------

bool CVbLabel::Create(CContainer& in, UINT id, const std::string& caption, const TwipsRect& place, Align align,
                      bool autoSize)
{
    m_autoSize = autoSize;
    // SS_NOPREFIX shows an ampersand as it is instead of underlining the next letter.
    if (!CreateIn(in, "STATIC", caption, (align == kRight ? SS_RIGHT : SS_LEFT) | SS_NOPREFIX, 0, id, place))
        return false;
    // From here on the width and height in place no longer count.
    if (m_autoSize) FitToText();
    return true;
}

void CVbLabel::SetCaption(const std::string& caption)
{
    CVbControl::SetCaption(caption);
    // The new text must be in the window first, because FitToText reads it back from there.
    if (m_autoSize) FitToText();
}

// Gives the label the size of its text in its own font. The text is measured as a single line,
// since GetTextExtentPoint32A ignores line breaks. The top left corner stays, so a right-aligned
// label also grows to the right, and m_place keeps the size it was given.
void CVbLabel::FitToText()
{
    const std::string text = Caption();
    SIZE size{};
    {
        CClientDC dc(m_hWnd);
        CSelectObject font(dc, (HGDIOBJ)GetFont());
        ::GetTextExtentPoint32A(dc, text.c_str(), (int)text.size(), &size);
    }
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- CVbFrame --------------------------------------------------------------------------------

bool CVbFrame::Create(CContainer& in, UINT id, const std::string& caption, const TwipsRect& place, bool border)
{
    // A form can be loaded again, and its option buttons then register themselves anew.
    m_optionGroup.clear();
    // A frame without a border is an empty static control, and its caption is dropped.
    const DWORD style = border ? BS_GROUPBOX : (DWORD)SS_LEFT;
    if (!CreateIn(in, border ? "BUTTON" : "STATIC", border ? caption : "", style, 0, id, place)) return false;
    RECT r = TwipsToPixelRect(place, in.ContainerForm().Dpi());
    const POINT o = in.ContainerOrigin();
    // The controls of a frame are its siblings, so the origin counts from the shared parent
    // window. Nested frames add up: an inner frame 20 pixels into an outer one that starts at 10
    // has its origin at 30.
    m_origin = POINT{o.x + r.left, o.y + r.top};
    return true;
}

// ---- CVbCheckBox -----------------------------------------------------------------------------

bool CVbCheckBox::Create(CContainer& in, UINT id, const std::string& caption, const TwipsRect& place)
{
    return CreateIn(in, "BUTTON", caption, BS_AUTOCHECKBOX | WS_TABSTOP, 0, id, place);
}

int CVbCheckBox::Value() const
{
    return SendMessage(BM_GETCHECK) == BST_CHECKED ? 1 : 0;
}

// Any nonzero value checks the box, so 2 is stored as 1. BM_SETCHECK sends no BN_CLICKED, which is
// why Click is called here, and only when the state really changes.
void CVbCheckBox::SetValue(int value)
{
    const int v = value ? 1 : 0;
    if (v == Value()) return;
    SendMessage(BM_SETCHECK, v ? BST_CHECKED : BST_UNCHECKED);
    if (Click) Click();
}

BOOL CVbCheckBox::OnChildNotify(UINT msg, WPARAM wp, LPARAM, LRESULT* result)
{
    if (msg != WM_COMMAND || HIWORD(wp) != BN_CLICKED) return FALSE;
    if (Click) Click();  // the box has toggled itself
    *result = 0;
    return TRUE;
}

// ---- CVbOptionButton -------------------------------------------------------------------------

bool CVbOptionButton::Create(CContainer& in, UINT id, const std::string& caption, const TwipsRect& place)
{
    // Not the automatic style: a click leaves the mark alone, and SetValue moves it within the
    // container's group.
    if (!CreateIn(in, "BUTTON", caption, BS_RADIOBUTTON | WS_TABSTOP, 0, id, place)) return false;
    auto& group = in.m_optionGroup;
    // Creating the same button again must not enter it twice.
    if (std::find(group.begin(), group.end(), this) == group.end()) group.push_back(this);
    return true;
}

bool CVbOptionButton::Value() const
{
    return SendMessage(BM_GETCHECK) == BST_CHECKED;
}

// Selecting a button clears the others of its container without running their Click. Setting false
// only clears this one and can leave the group with none selected.
void CVbOptionButton::SetValue(bool value)
{
    const bool was = Value();
    if (value && m_container) {
        // The others are cleared even if this button was already on, so the group ends with one
        // mark. Buttons without a window are skipped.
        for (CVbOptionButton* other : m_container->m_optionGroup)
            if (other != this && other->m_hWnd) other->SendMessage(BM_SETCHECK, BST_UNCHECKED);
    }
    // Clicking the button that is already selected ends here and runs no Click.
    if (was == value) return;
    SendMessage(BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED);
    // Runs last, so the handler finds the whole group in its new state.
    if (Click) Click();
}

BOOL CVbOptionButton::OnChildNotify(UINT msg, WPARAM wp, LPARAM, LRESULT* result)
{
    if (msg != WM_COMMAND || HIWORD(wp) != BN_CLICKED) return FALSE;
    SetValue(true);  // a user's click selects the button, as setting Value does
    *result = 0;
    return TRUE;
}

// ---- CVbTextBox ------------------------------------------------------------------------------

bool CVbTextBox::Create(CContainer& in, UINT id, const std::string& text, const TwipsRect& place)
{
    return CreateIn(in, "EDIT", text, ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, id, place);
}

BOOL CVbTextBox::OnChildNotify(UINT msg, WPARAM wp, LPARAM, LRESULT* result)
{
    // A single-line edit control also sends EN_CHANGE when the program sets its text, so Change is
    // not limited to typing.
    if (msg != WM_COMMAND || HIWORD(wp) != EN_CHANGE) return FALSE;
    if (Change) Change();
    *result = 0;
    return TRUE;
}

// ---- CVbComboList ----------------------------------------------------------------------------

bool CVbComboList::Create(CContainer& in, UINT id, const TwipsRect& place)
{
    // The height given is the closed box's; the drop-down part gets room for a few entries.
    TwipsRect open = place;
    // Windows takes the height of a drop-down combo box to include its open list: 300 twips become
    // 2400, which is 160 pixels at 96 dots per inch.
    open.height = place.height * 8;
    if (!CreateIn(in, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, id, open)) return false;
    // CreateIn stored the enlarged place; the closed size is put back.
    m_place = place;
    return true;
}

void CVbComboList::AddItem(const std::string& text)
{
    // The box has no sorting style, so the entry goes to the end and earlier indexes stay valid.
    SendMessage(CB_ADDSTRING, 0, (LPARAM)text.c_str());
}

void CVbComboList::Clear()
{
    SendMessage(CB_RESETCONTENT);
}

int CVbComboList::ListCount() const
{
    return (int)SendMessage(CB_GETCOUNT);
}

std::string CVbComboList::List(int index) const
{
    const int n = (int)SendMessage(CB_GETLBTEXTLEN, (WPARAM)index);
    // CB_ERR is negative: an index outside the list gives empty text.
    if (n < 0) return std::string();
    // One more character for the NUL that CB_GETLBTEXT writes; the resize below drops it. For
    // "Abc" the buffer holds 4 and the result 3.
    std::string text((size_t)n + 1, '\0');
    const int got = (int)SendMessage(CB_GETLBTEXT, (WPARAM)index, (LPARAM)&text[0]);
    text.resize(got > 0 ? (size_t)got : 0);
    return text;
}

int CVbComboList::ListIndex() const
{
    return (int)SendMessage(CB_GETCURSEL);
}

// CB_SETCURSEL sends no CBN_SELCHANGE, so Click is called here. It runs even if the index is the
// current one, and also for -1, which removes the selection.
void CVbComboList::SetListIndex(int index)
{
    SendMessage(CB_SETCURSEL, (WPARAM)index);
    if (Click) Click();
}

std::string CVbComboList::Text() const
{
    const int i = ListIndex();
    return i < 0 ? std::string() : List(i);
}

BOOL CVbComboList::OnChildNotify(UINT msg, WPARAM wp, LPARAM, LRESULT* result)
{
    if (msg != WM_COMMAND || HIWORD(wp) != CBN_SELCHANGE) return FALSE;
    if (Click) Click();
    *result = 0;
    return TRUE;
}

// ---- CVbListView -----------------------------------------------------------------------------

bool CVbListView::Create(CContainer& in, UINT id, const TwipsRect& place)
{
    if (!CreateIn(in, WC_LISTVIEWA, "", LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP,
                  WS_EX_CLIENTEDGE, id, place))
        return false;
    // The first value is the mask, so the other extended styles stay as they are.
    SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    return true;
}

void CVbListView::AddColumn(const std::string& text, int widthTwips, bool rightAligned)
{
    // The number of existing columns is the index of the new one, which also ties it to the
    // subitem of the same number.
    const int n = Header_GetItemCount((HWND)SendMessage(LVM_GETHEADER));
    LVCOLUMNA col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    col.fmt = rightAligned && n > 0 ? LVCFMT_RIGHT : LVCFMT_LEFT;  // the first column is always left
    col.cx = TwipsToPixels(widthTwips, m_container->ContainerForm().Dpi().x);
    // The cast is only for the structure's type; inserting a column reads the text and does not
    // write it.
    col.pszText = const_cast<LPSTR>(text.c_str());
    col.iSubItem = n;
    SendMessage(LVM_INSERTCOLUMNA, (WPARAM)n, (LPARAM)&col);
}

int CVbListView::ItemCount() const
{
    return (int)SendMessage(LVM_GETITEMCOUNT);
}

// Rows count from 1 here, and 0 means none. Without a selected row the focused one is taken: if
// that is the list view's row 4, the result is 5.
int CVbListView::SelectedIndex() const
{
    int i = (int)SendMessage(LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED);
    if (i < 0) i = (int)SendMessage(LVM_GETNEXTITEM, (WPARAM)-1, LVNI_FOCUSED);
    return i < 0 ? 0 : i + 1;
}

// Selects a row, counted from 1, without running ItemClick. An index outside the list, such as 0,
// just removes the selection.
void CVbListView::SelectItem(int index)
{
    // LVM_SETITEMSTATE sends LVN_ITEMCHANGED before it returns, so OnChildNotify sees this count
    // above zero. Being a count and not a flag, it stays right when calls nest.
    ++m_codeChange;
    LVITEMA item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = 0;
    // Item -1 applies the change to every row.
    SendMessage(LVM_SETITEMSTATE, (WPARAM)-1, (LPARAM)&item);
    if (index >= 1 && index <= ItemCount()) {
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessage(LVM_SETITEMSTATE, (WPARAM)(index - 1), (LPARAM)&item);
        // FALSE asks for the whole row to be in view, scrolling if part of it is hidden.
        SendMessage(LVM_ENSUREVISIBLE, (WPARAM)(index - 1), FALSE);
    }
    --m_codeChange;
}

// A press on the row that is already selected changes no selection, so no LVN_ITEMCHANGED tells of
// it: the press notes the row, and the click that follows runs ItemClick for it.
LRESULT CVbListView::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_LBUTTONDOWN) {
        LVHITTESTINFO hit{};
        // The casts to short keep the sign of coordinates left of or above the client area.
        hit.pt = POINT{(short)LOWORD(lp), (short)HIWORD(lp)};
        const int row = (int)SendMessage(LVM_HITTEST, 0, (LPARAM)&hit);
        // Has to be read before the base procedure handles the press, which may select the row
        // itself.
        const bool selected = row >= 0 && (hit.flags & LVHT_ONITEM) &&
                              (SendMessage(LVM_GETITEMSTATE, (WPARAM)row, LVIS_SELECTED) & LVIS_SELECTED);
        // Any other press stores -1, so an older note cannot match a later click.
        m_pressedSelectedRow = selected ? row : -1;
    }
    return CVbControl::WindowProc(msg, wp, lp);
}

// ItemClick has two sources that do not overlap. A click on an unselected row 2 runs ItemClick(3)
// from LVN_ITEMCHANGED, and the NM_CLICK after it finds -1 noted and adds nothing. A click on a
// row already selected changes no state and is reported from NM_CLICK alone.
BOOL CVbListView::OnChildNotify(UINT msg, WPARAM, LPARAM lp, LRESULT* result)
{
    if (msg != WM_NOTIFY) return FALSE;
    const NMHDR* hdr = (const NMHDR*)lp;
    if (hdr->code == (UINT)NM_CLICK) {
        const int row = ((const NMITEMACTIVATE*)lp)->iItem;
        const bool again = row >= 0 && row == m_pressedSelectedRow;
        // Reset before the handler runs, so one press gives at most one repeat.
        m_pressedSelectedRow = -1;
        if (again && ItemClick) ItemClick(row + 1);
        *result = 0;
        return TRUE;
    }
    if (hdr->code != LVN_ITEMCHANGED) return FALSE;
    const NMLISTVIEW* nm = (const NMLISTVIEW*)lp;
    // Only the step from unselected to selected counts; losing the selection or gaining just the
    // focus does not.
    const bool nowSelected = (nm->uChanged & LVIF_STATE) && (nm->uNewState & LVIS_SELECTED) &&
                             !(nm->uOldState & LVIS_SELECTED);
    if (nowSelected && nm->iItem >= 0 && m_codeChange == 0 && ItemClick) ItemClick(nm->iItem + 1);
    *result = 0;
    return TRUE;
}

// ---- CVbSlider -------------------------------------------------------------------------------

bool CVbSlider::Create(CContainer& in, UINT id, const TwipsRect& place, int min, int max)
{
    if (!CreateIn(in, TRACKBAR_CLASSA, "", TBS_HORZ | TBS_AUTOTICKS | TBS_BOTTOM | WS_TABSTOP, 0, id, place))
        return false;
    // MAKELPARAM packs each end into 16 bits, so min and max must fit there.
    SendMessage(TBM_SETRANGE, TRUE, MAKELPARAM(min, max));
    SendMessage(TBM_SETTICFREQ, 1, 0);
    // A click beside the thumb moves it by one step.
    SendMessage(TBM_SETPAGESIZE, 0, 1);
    return true;
}

int CVbSlider::Value() const
{
    return (int)SendMessage(TBM_GETPOS);
}

void CVbSlider::SetValue(int value)
{
    SendMessage(TBM_SETPOS, TRUE, (LPARAM)value);
}

LRESULT CVbSlider::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        // A handler that reads Value here still gets the position before the press.
        if (MouseDown) MouseDown();  // before the press moves the thumb
        break;
    default:
        break;
    }
    return CVbControl::WindowProc(msg, wp, lp);
}

// ---- CVbTabStrip -----------------------------------------------------------------------------

bool CVbTabStrip::Create(CContainer& in, UINT id, const TwipsRect& place, const std::vector<std::string>& captions)
{
    // WS_EX_CONTROLPARENT lets Tab navigation go down into the controls on the pages.
    if (!CreateIn(in, WC_TABCONTROLA, "", WS_TABSTOP, WS_EX_CONTROLPARENT, id, place)) return false;
    for (size_t i = 0; i < captions.size(); ++i) {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<LPSTR>(captions[i].c_str());
        SendMessage(TCM_INSERTITEMA, (WPARAM)i, (LPARAM)&item);
    }
    // Every page covers the display area; controls are placed relative to the tab control.
    RECT client;
    GetClientRect(&client);
    RECT area = client;
    // FALSE turns the window's rectangle into the display area below the tabs. The tabs must be
    // inserted by now, as their height decides where that area starts.
    SendMessage(TCM_ADJUSTRECT, FALSE, (LPARAM)&area);
    m_pages.clear();
    for (size_t i = 0; i < captions.size(); ++i) {
        auto page = std::make_unique<Page>();
        page->m_form = &in.ContainerForm();
        // Offsets the page's own position. If the area starts at (4, 24), a control placed at (10,
        // 30) of the tab control lies at (6, 6) in the page, which is the same spot on the screen.
        page->m_origin = POINT{-area.left, -area.top};
        // Created without WS_VISIBLE: every page stays hidden until ShowPage picks one.
        page->CreateEx(WS_EX_CONTROLPARENT, ContainerClass(), "", WS_CHILD | WS_CLIPSIBLINGS, area,
                       this, 0);
        m_pages.push_back(std::move(page));
    }
    ShowPage(0);
    return true;
}

int CVbTabStrip::CurrentTab() const
{
    return (int)SendMessage(TCM_GETCURSEL);
}

// TCM_SETCURSEL sends no TCN_SELCHANGE, so the page switch and Click that a user's choice brings
// are done here. The current tab again does nothing.
void CVbTabStrip::SetCurrentTab(int index)
{
    if (index == CurrentTab()) return;
    SendMessage(TCM_SETCURSEL, (WPARAM)index);
    ShowPage(index);
    if (Click) Click();
}

std::string CVbTabStrip::TabCaption(int index) const
{
    // Room for 255 characters and the NUL; a longer caption comes back cut.
    char text[256] = {};
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    if (!SendMessage(TCM_GETITEMA, (WPARAM)index, (LPARAM)&item)) return std::string();
    return text;
}

// Hides the other pages before showing the chosen one, so two are not visible together. An index
// outside the pages, such as -1, hides them all.
void CVbTabStrip::ShowPage(int index)
{
    for (size_t i = 0; i < m_pages.size(); ++i)
        if ((int)i != index) m_pages[i]->ShowWindow(SW_HIDE);
    if (index >= 0 && index < (int)m_pages.size()) m_pages[(size_t)index]->ShowWindow(SW_SHOWNA);
}

BOOL CVbTabStrip::OnChildNotify(UINT msg, WPARAM, LPARAM lp, LRESULT* result)
{
    if (msg != WM_NOTIFY || ((const NMHDR*)lp)->code != TCN_SELCHANGE) return FALSE;
    // TCN_SELCHANGE comes after the selection has moved, so CurrentTab is already the new tab.
    ShowPage(CurrentTab());
    if (Click) Click();
    *result = 0;
    return TRUE;
}

// ---- CVbPictureBox ---------------------------------------------------------------------------

bool CVbPictureBox::Create(CContainer& in, UINT id, const TwipsRect& place, COLORREF background)
{
    m_optionGroup.clear();
    // The brush of an earlier load goes first. The new one is made before the window, so that the
    // first erase already finds it.
    m_background.DeleteObject();
    m_background.CreateSolidBrush(background);
    return CreateIn(in, ContainerClass(), "", WS_CLIPCHILDREN, WS_EX_CLIENTEDGE | WS_EX_CONTROLPARENT, id, place);
}

LRESULT CVbPictureBox::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_ERASEBKGND) {
        RECT r;
        GetClientRect(&r);
        ::FillRect((HDC)wp, &r, (HBRUSH)m_background.GetSafeHandle());
        // TRUE tells Windows the background is done; the class brush would otherwise paint over
        // the chosen colour.
        return TRUE;
    }
    return CVbControl::WindowProc(msg, wp, lp);
}

// ---- CVbImage --------------------------------------------------------------------------------

bool CVbImage::Create(CContainer& in, UINT id, const TwipsRect& place)
{
    // Drops the picture left from an earlier load of the form.
    SetPicture(nullptr);
    return CreateIn(in, "STATIC", "", SS_LEFT, 0, id, place);
}

void CVbImage::SetStretch(bool stretch)
{
    // Only the drawing changes here; the control's size is not adjusted until the next SetPicture.
    m_stretch = stretch;
    Invalidate();
}

// Replaces the picture and notes its size; nullptr leaves none, with size 0 by 0. An unstretched
// control takes on the size of the picture with its corner in place, while a stretched one keeps
// its own size.
void CVbImage::SetPicture(HBITMAP bitmap)
{
    m_bitmap.Reset(bitmap);
    m_size = SIZE{0, 0};
    BITMAP bm{};
    if (bitmap && ::GetObjectA(bitmap, sizeof bm, &bm)) m_size = SIZE{bm.bmWidth, bm.bmHeight};
    if (m_hWnd) {
        if (m_bitmap && !m_stretch)
            ::SetWindowPos(m_hWnd, nullptr, 0, 0, m_size.cx, m_size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Invalidate();
    }
}

bool CVbImage::LoadPicture(const std::string& path)
{
    HBITMAP bitmap = path.empty() ? nullptr
                                  : (HBITMAP)::LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    // Also done after a failed load, so an unreadable file leaves the control empty and not with
    // the old picture.
    SetPicture(bitmap);
    return bitmap != nullptr;
}

bool CVbImage::LoadPictureResource(UINT id)
{
    HBITMAP bitmap = (HBITMAP)::LoadImageA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, 0);
    SetPicture(bitmap);
    return bitmap != nullptr;
}

void CVbImage::ClearPicture()
{
    SetPicture(nullptr);
}

void CVbImage::Paint()
{
    // Made even when little is drawn: without the BeginPaint behind it the area stays invalid and
    // WM_PAINT keeps coming.
    CPaintDC dc(m_hWnd);
    RECT r;
    GetClientRect(&r);
    if (m_bitmap) {
        CMemoryDC mem(dc);
        CSelectObject picture(mem, m_bitmap.Get());
        if (m_stretch) {
            // This mode drops surplus rows and columns of pixels instead of combining them.
            dc.SetStretchBltMode(COLORONCOLOR);
            // Width and height are scaled separately to fill the client area, so proportions can
            // change.
            dc.StretchBlt(0, 0, r.right, r.bottom, mem, 0, 0, m_size.cx, m_size.cy, SRCCOPY);
        } else {
            dc.BitBlt(0, 0, m_size.cx, m_size.cy, mem, 0, 0, SRCCOPY);
        }
    } else {
        // No picture: the container's background shows through (its brush is borrowed).
        HWND parent = ::GetParent(m_hWnd);
        // Asks the parent as a static control would, so the empty image matches the surface it
        // lies on.
        HBRUSH brush = (HBRUSH)::SendMessageA(parent, WM_CTLCOLORSTATIC, (WPARAM)(HDC)dc, (LPARAM)m_hWnd);
        dc.FillRect(&r, brush ? brush : ::GetSysColorBrush(COLOR_BTNFACE));
    }
}

LRESULT CVbImage::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        // Skipping the erase avoids flicker, since Paint draws the picture or the background
        // itself.
        return TRUE;
    case STM_GETIMAGE:
        return (LRESULT)m_bitmap.Get();
    case WM_SIZE:
        // A stretched picture depends on the size, so all of it is redrawn and not just the newly
        // uncovered strip.
        Invalidate();
        break;
    default:
        break;
    }
    return CVbControl::WindowProc(msg, wp, lp);
}

// ---- CVbProgressBar --------------------------------------------------------------------------

bool CVbProgressBar::Create(CContainer& in, UINT id, const TwipsRect& place)
{
    return CreateIn(in, PROGRESS_CLASSA, "", 0, 0, id, place);
}

void CVbProgressBar::SetMax(int32_t max)
{
    // The range starts at 0. This message takes 32-bit limits, where PBM_SETRANGE has 16 bits for
    // each.
    SendMessage(PBM_SETRANGE32, 0, (LPARAM)max);
}

void CVbProgressBar::SetValue(int32_t value)
{
    // The control limits the position to its range, so SetMax has to come before larger values.
    SendMessage(PBM_SETPOS, (WPARAM)value);
}

int32_t CVbProgressBar::Max() const
{
    // FALSE asks for the upper limit; TRUE would return the lower one.
    return (int32_t)SendMessage(PBM_GETRANGE, FALSE, 0);
}

int32_t CVbProgressBar::Value() const
{
    return (int32_t)SendMessage(PBM_GETPOS);
}
