// CTabCheckListBox: a check list box whose item texts may hold tab characters. The check box is
// drawn by CCheckListBox; this class writes the text right of it with TabbedTextOut, against tab
// stops given in dialog units and kept in pixels. Also the pure conversion of those stops.
// The list box needs LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, as CCheckListBox does.
#pragma once
#include "checklistbox.h"
#include <climits>
#include <memory>
#include <vector>

// Dialog units to pixels for a tab stop: baseUnit × units / 4, truncated toward zero; computed
// wide and held within the int range, so a huge stop cannot overflow.
inline int TabStopToPixels(int baseUnit, int units)
{
    const long long pixels = (long long)baseUnit * units / 4;
    return pixels > INT_MAX ? INT_MAX : pixels < INT_MIN ? INT_MIN : (int)pixels;
}

// Result of converting a list of tab stops.
struct TabStopConversion {
    std::vector<int> pixels;  // the stops accepted, in pixels
    bool complete = true;     // every stop was accepted
};

// Converts stops (dialog units) to pixels; each pixel value must be greater than the one before it
// (the first greater than 0). Conversion ends at the first that is not, keeping those before it.
TabStopConversion ConvertTabStops(int baseUnit, int count, const int* stops);

class CTabCheckListBox : public CCheckListBox {
public:
    CTabCheckListBox() = default;
    ~CTabCheckListBox() override = default;

    // Average character width of the list box's font in pixels (its lfWidth), or the dialog base
    // unit's width when the font has none or the list box has no font of its own.
    int GetBaseUnit() const;
    // One tab stop of 2 dialog units; returns it in pixels.
    int SetTabStops();
    // A tab stop every `each` dialog units; FALSE for a negative value, which changes nothing.
    BOOL SetTabStops(const int& each);
    // The listed stops in dialog units; FALSE when one does not increase, the stops before it
    // staying in force. A negative count is refused with FALSE and changes nothing.
    BOOL SetTabStops(int count, const int* stops);
    // The tab stops in force, in pixels.
    std::vector<int> GetTabStops() const;

    // Writes the item's text with its tabs; the rectangle given starts right of the check box.
    void DrawItem(LPDRAWITEMSTRUCT dis) override;

private:
    // Replaces the stops in force by these pixel values.
    void StoreTabStops(const std::vector<int>& pixels);

    std::unique_ptr<int[]> m_pTabStops;  // pixels, strictly increasing; owned
    int m_nTabStops = 0;
};
