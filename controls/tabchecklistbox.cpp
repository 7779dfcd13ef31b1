// CTabCheckListBox: tab stops and the drawing of an item's tabbed text.
#include "tabchecklistbox.h"

// Turns tab stops from dialog units into pixels, stores them and draws item text against them. The
// SetTabStops overloads scale by GetBaseUnit at the moment of the call and replace the stored
// array through StoreTabStops, so stops set before a font change keep their old pixel values;
// DrawItem just reads the array. A stop not above its predecessor ends the conversion: with base
// unit 8, stops 10, 20, 15 give 20 and 40, then 30 is dropped and complete becomes false.
TabStopConversion ConvertTabStops(int baseUnit, int count, const int* stops)
{
    TabStopConversion result;
    int previous = 0;
    for (int i = 0; i < count; ++i) {
        int pixels = TabStopToPixels(baseUnit, stops[i]);
        if (pixels <= previous) {
            result.complete = false;
            break;
        }
        result.pixels.push_back(pixels);
        previous = pixels;
    }
    return result;
}

int CTabCheckListBox::GetBaseUnit() const
{
    LOGFONTA lf{};
    HFONT font = GetFont();
    if (font && ::GetObjectA(font, sizeof lf, &lf) && lf.lfWidth != 0) return lf.lfWidth;
    return LOWORD(::GetDialogBaseUnits());
}

void CTabCheckListBox::StoreTabStops(const std::vector<int>& pixels)
{
    // Pointer and count are cleared before the allocation, so if new throws, the object holds zero
    // stops rather than a count without an array.
    m_pTabStops.reset();
    m_nTabStops = 0;
    m_pTabStops.reset(new int[pixels.size()]);
    for (size_t i = 0; i < pixels.size(); ++i) m_pTabStops[i] = pixels[i];
    m_nTabStops = static_cast<int>(pixels.size());
}

int CTabCheckListBox::SetTabStops()
{
    int pixels = GetBaseUnit() / 2;
    StoreTabStops({pixels});
    return pixels;
}

BOOL CTabCheckListBox::SetTabStops(const int& each)
{
    if (each < 0) return FALSE;
    // TabbedTextOut repeats a single stop at equal distances, so one stored value is enough.
    StoreTabStops({TabStopToPixels(GetBaseUnit(), each)});
    return TRUE;
}

BOOL CTabCheckListBox::SetTabStops(int count, const int* stops)
{
    if (count < 0) return FALSE;
    TabStopConversion converted = ConvertTabStops(GetBaseUnit(), count, stops);
    StoreTabStops(converted.pixels);
    return converted.complete ? TRUE : FALSE;
}

std::vector<int> CTabCheckListBox::GetTabStops() const
{
    return std::vector<int>(m_pTabStops.get(), m_pTabStops.get() + m_nTabStops);
}

void CTabCheckListBox::DrawItem(LPDRAWITEMSTRUCT dis)
{
    CDC dc(dis->hDC);
    // An empty list sends itemID -1, for which there is no text to draw; the focus rectangle below
    // is still handled.
    if ((int)dis->itemID >= 0 && (dis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
        int item = (int)dis->itemID;
        int itemHeight = GetItemHeight(item);
        bool disabled = !IsWindowEnabled() || !IsEnabled(item);
        COLORREF text = disabled ? RGB(128, 128, 128) : ::GetSysColor(COLOR_WINDOWTEXT);
        COLORREF back = ::GetSysColor(COLOR_WINDOW);
        if (!disabled && (dis->itemState & ODS_SELECTED)) {
            text = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
            back = ::GetSysColor(COLOR_HIGHLIGHT);
        }
        COLORREF oldText = dc.SetTextColor(text);
        COLORREF oldBack = dc.SetBkColor(back);

        int textHeight = GetTextHeight();
        CString s;
        GetText(item, s);
        int spare = (itemHeight - textHeight) / 2;
        int left = dis->rcItem.left;
        int y = dis->rcItem.top + (spare > 0 ? spare : 0);
        // With ETO_OPAQUE the empty string fills the whole rectangle in the background colour,
        // wiping the old text.
        dc.ExtTextOut(left, y, ETO_OPAQUE, &dis->rcItem, "", 0, nullptr);
        dc.TabbedTextOut(left, y, s, s.GetLength(), m_nTabStops, m_pTabStops.get(), left);

        dc.SetTextColor(oldText);
        dc.SetBkColor(oldBack);
    }
    if (dis->itemAction & ODA_FOCUS) dc.DrawFocusRect(&dis->rcItem);
}
