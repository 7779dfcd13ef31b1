// CDialog: bound to its window from the first message, the controls' measurements reaching their
// objects, centring when the dialog does not place itself, and no exception crossing a window
// procedure.
#include "classlib.h"
#include "dialog_test_ids.h"
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

// The messages a dialog object saw, in order, with whether the object was bound at the time.
class RecordingDialog : public CDialog {
public:
    struct Seen {
        UINT msg;
        bool bound;
    };
    std::vector<Seen> seen;
    HFONT fontSeen = nullptr;
    POINT moveTo{-1, -1};  // where OnInitDialog places the dialog; -1: it does not
    bool listBoundAtInit = false;
    CCheckListBox list;
    bool withList = false;

    // Records each message before the base class handles it, so messages sent from within that
    // handling come later in the list. Bound means that the object holds a handle and that the
    // permanent map leads from this handle back to the same object.
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
    {
        seen.push_back({msg, m_hWnd && CWnd::FromHandlePermanent(m_hWnd) == this});
        if (msg == WM_SETFONT) fontSeen = (HFONT)wp;
        return CDialog::WindowProc(msg, wp, lp);
    }
    void DoDataExchange(CDataExchange* dx) override
    {
        if (withList) DDX_Control(dx, IDC_LIST, list);
    }
    BOOL OnInitDialog() override
    {
        listBoundAtInit = list.m_hWnd != nullptr;
        CDialog::OnInitDialog();
        // Runs after the base initialisation. Only x decides whether to move, so a negative x
        // leaves the dialog where it is whatever y says.
        if (moveTo.x >= 0) SetWindowPos(nullptr, moveTo.x, moveTo.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        return TRUE;
    }
    size_t IndexOf(UINT msg) const
    {
        for (size_t i = 0; i < seen.size(); ++i)
            if (seen[i].msg == msg) return i;
        // The size stands for a message that was not seen; callers must compare with it before
        // they trust the order of two indexes.
        return seen.size();
    }
};

// A check list box that records the measurements that reach it.
class MeasuredList : public CCheckListBox {
public:
    int measured = 0;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override
    {
        ++measured;
        CCheckListBox::MeasureItem(mis);
    }
};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                   CRect(300, 200, 900, 700), nullptr, 0));
    }
    void TearDown() override
    {
        // The dialog goes before its owner, since destroying an owner also destroys the windows it
        // owns. The handle is null when a test did not open this dialog.
        if (dlg.m_hWnd) dlg.DestroyWindow();
        owner.DestroyWindow();
    }
    static CPoint CentreOf(HWND wnd)
    {
        // Screen coordinates, so the centres of different windows can be compared directly.
        CRect r;
        ::GetWindowRect(wnd, &r);
        return r.CenterPoint();
    }

    CWnd owner;
    RecordingDialog dlg;
};

TEST_F(DialogTest, IsBoundFromItsFirstMessage)
{
    ASSERT_TRUE(dlg.Create(IDD_PLAIN, &owner));
    ASSERT_FALSE(dlg.seen.empty());
    for (const auto& s : dlg.seen) EXPECT_TRUE(s.bound) << "message 0x" << std::hex << s.msg;
    // The window's own creation, the font and the initialisation reach the object, in that order.
    size_t ncCreate = dlg.IndexOf(WM_NCCREATE), create = dlg.IndexOf(WM_CREATE);
    size_t font = dlg.IndexOf(WM_SETFONT), init = dlg.IndexOf(WM_INITDIALOG);
    // Checking the last of the four is enough: the comparisons below require the others to have
    // smaller indexes, which a missing message, given the size as its index, would fail.
    ASSERT_LT(init, dlg.seen.size());
    EXPECT_LT(ncCreate, create);
    EXPECT_LT(create, font);
    EXPECT_LT(font, init);
    EXPECT_EQ((HFONT)dlg.SendMessage(WM_GETFONT), dlg.fontSeen);
}

TEST_F(DialogTest, AControlMeasuredAtItsCreationReachesItsObject)
{
    MeasuredList* list = nullptr;
    // Binds its own recording list to the control instead of the inherited one, so that the count
    // shows whether the measurement arrived.
    struct ListDialog : RecordingDialog {
        MeasuredList measuredList;
        void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDC_LIST, measuredList); }
    } listDlg;
    list = &listDlg.measuredList;
    ASSERT_TRUE(listDlg.Create(IDD_WITH_LIST, &owner));
    // An owner-drawn list asks its parent for the item height while it is being created, before
    // the dialog's initialisation. The request must still reach the object, and exactly once.
    EXPECT_EQ(1, list->measured);
    EXPECT_EQ(list->m_hWnd, ::GetDlgItem(listDlg.m_hWnd, IDC_LIST));
    // Measured with the dialog's font, which the list then shows.
    EXPECT_EQ(list->CalcMinimumItemHeight(), list->GetItemHeight(0));
    CClientDC dc(list->m_hWnd);
    // A new DC starts with the system font; the dialog's font must be selected before the metrics
    // are read, or the expected height would belong to another font.
    CSelectObject keep(dc, listDlg.GetFont());
    TEXTMETRICA tm{};
    dc.GetTextMetrics(&tm);
    // The larger of the text height and the box with 2 pixels added. With a box of 13, for
    // example, a text height of 14 gives 15 and one of 20 gives 20.
    int expected = tm.tmHeight > CCheckListBox::kCheckBoxSize + 2 ? tm.tmHeight : CCheckListBox::kCheckBoxSize + 2;
    EXPECT_EQ(expected, list->GetItemHeight(0));
    // TearDown only knows the fixture's dialog, so this local one is closed here, while its object
    // still exists.
    listDlg.DestroyWindow();
}

TEST_F(DialogTest, OpensCentredOnItsOwner)
{
    ASSERT_TRUE(dlg.Create(IDD_PLAIN, &owner));
    CPoint mine = CentreOf(dlg.m_hWnd), theirs = CentreOf(owner.m_hWnd);
    // One pixel is allowed for halving odd sizes: a dialog 201 wide, centred on 600, may start at
    // 499 or 500 and so have its centre at 599 or 600.
    EXPECT_LE(abs(mine.x - theirs.x), 1);
    EXPECT_LE(abs(mine.y - theirs.y), 1);
}

TEST_F(DialogTest, WithoutAnOwnerOpensCentredOnTheScreen)
{
    ASSERT_TRUE(dlg.Create(IDD_PLAIN, nullptr));
    // The work area leaves out the taskbar, so its centre can differ from that of the full screen.
    RECT area;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    CPoint mine = CentreOf(dlg.m_hWnd), screen = CRect(area).CenterPoint();
    EXPECT_LE(abs(mine.x - screen.x), 1);
    EXPECT_LE(abs(mine.y - screen.y), 1);
}

TEST_F(DialogTest, ADialogThatPlacesItselfStaysWhereItPutItself)
{
    // Far from the owner's centre, so centring the dialog after OnInitDialog would show in both
    // coordinates.
    dlg.moveTo = {20, 30};
    ASSERT_TRUE(dlg.Create(IDD_PLAIN, &owner));
    CRect r;
    dlg.GetWindowRect(&r);
    EXPECT_EQ(20, r.left);
    EXPECT_EQ(30, r.top);
}

TEST_F(DialogTest, ModalDialogIsBoundAndCentredToo)
{
    struct Closing : RecordingDialog {
        CPoint centre;
        BOOL OnInitDialog() override
        {
            RecordingDialog::OnInitDialog();
            // Posted, not sent: the command waits in the queue until initialisation has returned
            // and the modal loop runs.
            PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            return TRUE;
        }
        LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
        {
            // Taken when the closing command arrives, because the window is gone once DoModal
            // returns and any centring after OnInitDialog has happened by now.
            if (msg == WM_COMMAND) centre = CentreOf(m_hWnd);
            return RecordingDialog::WindowProc(msg, wp, lp);
        }
    } modal;
    modal.m_nIDTemplate = IDD_PLAIN;
    modal.m_pParentWnd = &owner;
    EXPECT_EQ(IDOK, modal.DoModal());
    ASSERT_FALSE(modal.seen.empty());
    EXPECT_EQ((UINT)WM_NCCREATE, modal.seen.front().msg);
    for (const auto& s : modal.seen) EXPECT_TRUE(s.bound);
    CPoint theirs = CentreOf(owner.m_hWnd);
    EXPECT_LE(abs(modal.centre.x - theirs.x), 1);
    EXPECT_LE(abs(modal.centre.y - theirs.y), 1);
    // The object must not keep the handle of the window that DoModal has destroyed.
    EXPECT_EQ(nullptr, modal.m_hWnd);
}

// A window whose handler throws: the exception stays inside the window procedure, the message gets
// the default result, and the window keeps working.
TEST(WindowProcedure, AnExceptionEndsInTheDefaultResult)
{
    struct Throwing : CWnd {
        int calls = 0;
        LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
        {
            // The default answer to this message is the length of the window text, so a result of
            // 4 for "abcd" proves that the default handling ran after the throw.
            if (msg == WM_GETTEXTLENGTH) {
                ++calls;
                if (calls == 1) throw std::runtime_error("handler failed");
                // An int is not derived from std::exception, so the second call shows that other
                // thrown types are stopped as well.
                throw 42;
            }
            return CWnd::WindowProc(msg, wp, lp);
        }
    } wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "abcd", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    EXPECT_EQ(4, wnd.SendMessage(WM_GETTEXTLENGTH));
    EXPECT_EQ(4, wnd.SendMessage(WM_GETTEXTLENGTH));
    // Both messages reached the handler, so the first exception did not detach the object from its
    // window.
    EXPECT_EQ(2, wnd.calls);
    EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(wnd.m_hWnd));
    wnd.DestroyWindow();
}

}  // namespace
