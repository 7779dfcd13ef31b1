// The fixture's reading of list and combo box items while the program refills the box: the text
// an item has when the box answers is read whole, also when it grew since its length was asked.
#include "e2e.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <string>

namespace {

const wchar_t kShort[] = L"COM1:";
const wchar_t kLong[] = L"COM_VIRTUAL_SERIAL_BRIDGE_PORT_NUMBER_1:";

// A box whose item 0 is replaced by a longer text right after its length is asked, as a program
// refilling the box between a reader's two messages does.
struct GrowingBox {
    UINT lengthMessage, deleteMessage, insertMessage;
    WNDPROC original = nullptr;
};
GrowingBox* g_box = nullptr;

LRESULT CALLBACK GrowAfterLength(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    const LRESULT answer = CallWindowProcW(g_box->original, wnd, msg, wp, lp);
    if (msg == g_box->lengthMessage && wp == 0) {
        CallWindowProcW(g_box->original, wnd, g_box->deleteMessage, 0, 0);
        CallWindowProcW(g_box->original, wnd, g_box->insertMessage, 0, (LPARAM)kLong);
    }
    return answer;
}

struct Case {
    const char* what;
    const wchar_t* windowClass;
    DWORD style;
    GrowingBox box;
    std::wstring (*read)(HWND, int);
    UINT addMessage;
};

TEST(BoxItemText, AnItemThatGrowsAfterItsLengthIsAskedIsReadWhole)
{
    const Case cases[] = {
        {"list box", L"LISTBOX", LBS_HASSTRINGS, {LB_GETTEXTLEN, LB_DELETESTRING, LB_INSERTSTRING}, e2e::ListText,
         LB_ADDSTRING},
        {"combo box", L"COMBOBOX", CBS_DROPDOWNLIST | CBS_HASSTRINGS,
         {CB_GETLBTEXTLEN, CB_DELETESTRING, CB_INSERTSTRING}, e2e::ComboText, CB_ADDSTRING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND wnd = CreateWindowExW(0, c.windowClass, L"", c.style, 0, 0, 200, 200, nullptr, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(wnd, nullptr);
        SendMessageW(wnd, c.addMessage, 0, (LPARAM)kShort);
        SendMessageW(wnd, c.addMessage, 0, (LPARAM)L"LPT1:");
        GrowingBox box = c.box;
        g_box = &box;
        box.original = (WNDPROC)SetWindowLongPtrW(wnd, GWLP_WNDPROC, (LONG_PTR)GrowAfterLength);
        EXPECT_EQ(c.read(wnd, 0), kLong);
        EXPECT_EQ(c.read(wnd, 1), L"LPT1:") << "the item after it";
        SetWindowLongPtrW(wnd, GWLP_WNDPROC, (LONG_PTR)box.original);
        g_box = nullptr;
        DestroyWindow(wnd);
    }
}

} // namespace
