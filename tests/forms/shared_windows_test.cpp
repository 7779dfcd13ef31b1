// The preview and progress windows that both logo tools share.
#include "frm_preview.h"
#include "frm_progress.h"
#include "mod_nv_upload.h"
#include "bitmap_file.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// A main window with a list view of n rows, as the tool that opens the preview has.
class Opener : public CForm {
public:
    // The row count is only stored here; the list is filled when Load calls CreateControls, by
    // which time the constructor has finished and m_rows is set.
    explicit Opener(int rows) : CForm(FormLayout{"Opener", 6000, 6000, true, 0}), m_rows(rows) {}
    CVbListView ListView;

protected:
    void CreateControls() override
    {
        ListView.Create(*this, 100, {120, 120, 4000, 3000});
        ListView.AddColumn("No", 450);
        for (int i = 0; i < m_rows; ++i) {
            std::string text = std::to_string(i + 1);
            LVITEMA item{};
            item.mask = LVIF_TEXT;
            item.iItem = i;
            // The structure wants a writable char pointer, hence the address of the first
            // character. The string only has to last until SendMessage returns, as the list view
            // copies it.
            item.pszText = &text[0];
            ListView.SendMessage(LVM_INSERTITEMA, 0, (LPARAM)&item);
        }
    }

private:
    int m_rows;
};

SIZE ClientSize(HWND wnd)
{
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    RECT r;
    ::GetClientRect(wnd, &r);
    return SIZE{r.right, r.bottom};
}

}  // namespace

TEST(Preview, ShowsTheStoredConversionAtItsOwnSizeOnlyWithAnEntryShownAndRowsInTheOpenersList)
{
    const std::string bmp = WriteBitmap("preview_test.bmp", 120, 48);
    struct Case {
        int selected, rows;
        // A picture is expected only when both conditions hold: a selected index other than 0 and
        // at least one row. The second and third cases each take one of them away.
        bool picture;
    } cases[] = {{1, 2, true}, {0, 2, false}, {1, 0, false}};
    for (const Case& c : cases) {
        Opener main(c.rows);
        ASSERT_TRUE(main.Load());
        // Show takes the selected index and the picture's path from these globals, so both are set
        // before it is called.
        glngSelectedIndex = c.selected;
        gstrPrintedImagePath = bmp;
        // One object serves all the cases, so each has to end with the preview unloaded; a preview
        // still open would keep the picture of the case before.
        frmPreview& preview = frmPreview::Instance();
        preview.Show(main.ListView);
        ASSERT_TRUE(preview.IsLoaded());
        EXPECT_EQ("Preview", preview.Caption());
        EXPECT_EQ(c.picture, preview.imgLogo2.HasPicture()) << c.selected << " " << c.rows;
        if (c.picture) {
            const SIZE s = ClientSize(preview.imgLogo2);
            EXPECT_EQ(120, s.cx);
            EXPECT_EQ(48, s.cy);
        }
        preview.cmdPreviewExit.SendMessage(BM_CLICK);
        EXPECT_FALSE(preview.IsLoaded()) << "E&xit unloads it";
        main.Unload();
    }
    ::DeleteFileA(bmp.c_str());
}

TEST(Preview, ASecondShowOnlyBringsItToTheFrontAndItOutlivesItsOpener)
{
    const std::string first = WriteBitmap("preview_first.bmp", 80, 40);
    const std::string second = WriteBitmap("preview_second.bmp", 30, 20);
    frmPreview& preview = frmPreview::Instance();
    {
        // The opener lives only in this block, so the preview is checked below after the list view
        // it was shown with is gone.
        Opener main(1);
        ASSERT_TRUE(main.Load());
        glngSelectedIndex = 1;
        gstrPrintedImagePath = first;
        preview.Show(main.ListView);
        // The second picture is 30 pixels wide. A Show that loaded it would change the width from
        // 80 to 30, which the next check would catch.
        gstrPrintedImagePath = second;
        preview.Show(main.ListView);
        EXPECT_EQ(80, ClientSize(preview.imgLogo2).cx) << "not reloaded";
        main.Unload();
    }
    EXPECT_TRUE(preview.IsLoaded());
    MSG msg;
    EXPECT_FALSE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the preview is still open";
    preview.Unload();
    EXPECT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the last window went";
    ::DeleteFileA(first.c_str());
    ::DeleteFileA(second.c_str());
}

TEST(Progress, LoadsCentredWithTheAppTitleAndCopiesMaxAndValueToTheBar)
{
    gstrAppTitle = "ORVEN Tessle Utility Version 1.30";
    frmProgress& progress = frmProgress::Instance();
    EXPECT_FALSE(progress.mblnShow);
    progress.Show();
    EXPECT_TRUE(progress.mblnShow);
    EXPECT_EQ(gstrAppTitle, progress.Caption());
    EXPECT_EQ(0u, progress.GetStyle() & WS_SYSMENU) << "no control box";
    RECT r, client;
    progress.GetWindowRect(&r);
    progress.GetClientRect(&client);
    // At 96 dpi 4680 / 15 = 312 and 780 / 15 = 52, both for the client area without caption and
    // borders.
    EXPECT_EQ(312, client.right) << "4680 twips";
    EXPECT_EQ(52, client.bottom) << "780 twips";
    EXPECT_EQ((::GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2, r.left);
    EXPECT_EQ((::GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2, r.top);

    // Setting these fields does not by itself move the bar; ProBarShow copies them to it, as the
    // checks after that call show.
    progress.mlngMax = 3;
    progress.mlngValue = 2;
    // A message waiting in the queue runs during ProBarShow.
    bool ran = false;
    const UINT kProbe = WM_APP + 7;
    struct Probe : CWnd {
        // Points to the test's own flag and must be set before the window is created, since
        // WindowProc may run from then on.
        bool* ran;
        LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
        {
            if (msg == WM_APP + 7) *ran = true;
            return CWnd::WindowProc(msg, wp, lp);
        }
    } probe;
    probe.ran = &ran;
    probe.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, RECT{0, 0, 1, 1}, nullptr, 0);
    // Posted, so it stays in the thread's queue. Nothing here pumps messages except ProBarShow,
    // and ran can turn true only if that call does.
    probe.PostMessage(kProbe);
    progress.ProBarShow();
    EXPECT_TRUE(ran);
    // With FALSE the message returns the upper limit of the range; TRUE would return the lower
    // one.
    EXPECT_EQ(3, (int)progress.ProBar.SendMessage(PBM_GETRANGE, FALSE, 0));
    EXPECT_EQ(2, progress.ProBar.Value());
    probe.DestroyWindow();

    progress.Unload();
    EXPECT_FALSE(progress.mblnShow);
    progress.Show();  // shown again for the next call: loads afresh
    EXPECT_TRUE(progress.mblnShow);
    progress.Unload();
}
