// The owners of GDI and USER handles: what each frees, when, and what it leaves to others.
#include "classlib.h"
#include <gtest/gtest.h>

namespace {

// Checks the owning wrappers by handing them raw handles inside an inner block and asking the
// system, mostly after the block ends, which handles still exist. The helpers make fresh handles
// and probe them, through GetObjectType for GDI objects and GetIconInfo for icons and cursors. The
// raw value is kept outside the block, because the wrapper that held it is gone by the time of the
// check. Handles that the wrappers leave alone are freed by the test itself.
bool GdiAlive(HGDIOBJ h) { return ::GetObjectType(h) != 0; }
bool IconAlive(HICON h)
{
    ICONINFO info{};
    if (!::GetIconInfo(h, &info)) return false;
    // GetIconInfo hands the caller new bitmaps, so each probe would leak them without this; a
    // monochrome icon has no colour bitmap.
    if (info.hbmMask) ::DeleteObject(info.hbmMask);
    if (info.hbmColor) ::DeleteObject(info.hbmColor);
    return true;
}
HBRUSH NewBrush() { return ::CreateSolidBrush(RGB(1, 2, 3)); }
// LoadIcon returns a shared icon that must not be destroyed, so a copy is made for the owner to
// free.
HICON NewIcon() { return ::CopyIcon(::LoadIcon(nullptr, IDI_APPLICATION)); }

TEST(CUniqueHandle, FreesWhenReplacedOrDestroyedAndNotWhenReleased)
{
    HBRUSH first = NewBrush(), second = NewBrush(), kept = NewBrush();
    {
        CBrushHandle owner(first);
        owner.Reset(first);  // the same handle again is not freed
        EXPECT_TRUE(GdiAlive(first));
        owner.Reset(second);
        EXPECT_FALSE(GdiAlive(first));
        EXPECT_EQ(second, owner.Get());
        // Moving empties the source, so second has one owner and is freed once, at the end of the
        // block.
        CBrushHandle moved(std::move(owner));
        EXPECT_EQ(nullptr, owner.Get());
        EXPECT_TRUE(GdiAlive(second));
        CBrushHandle released(kept);
        EXPECT_EQ(kept, released.Release());
    }
    EXPECT_FALSE(GdiAlive(second));
    EXPECT_TRUE(GdiAlive(kept));
    ::DeleteObject(kept);
}

TEST(CUniqueHandle, IconsCursorsAndMenusAreDestroyedByTheirOwnFunction)
{
    HICON icon = NewIcon();
    HCURSOR cursor = (HCURSOR)NewIcon();
    HMENU menu = ::CreatePopupMenu();
    {
        CIconHandle i(icon);
        CCursorHandle c(cursor);
        CMenuHandle m(menu);
        EXPECT_TRUE(IconAlive(icon));
        EXPECT_TRUE(::IsMenu(menu));
    }
    EXPECT_FALSE(IconAlive(icon));
    EXPECT_FALSE(IconAlive((HICON)cursor));
    EXPECT_FALSE(::IsMenu(menu));
}

TEST(COwnedOrBorrowed, FreesOnlyWhatItOwns)
{
    HBRUSH borrowed = NewBrush(), owned = NewBrush(), adopted = NewBrush();
    {
        COwnedOrBorrowed<HBRUSH, GdiObjectFree> slot;
        slot.Borrow(borrowed);
        EXPECT_FALSE(slot.Owns());
        EXPECT_EQ(borrowed, slot.Get());
        slot.Own(owned);  // lets the borrowed one go untouched
        EXPECT_TRUE(GdiAlive(borrowed));
        EXPECT_TRUE(slot.Owns());
        slot.Borrow(adopted);  // lets the owned one go: freed
        EXPECT_FALSE(GdiAlive(owned));
        // Adopt keeps the handle and changes only who owns it, so a handle that was borrowed is
        // now freed at the end of the block.
        slot.Adopt();
        EXPECT_TRUE(slot.Owns());
        EXPECT_EQ(adopted, slot.Get());
    }
    EXPECT_TRUE(GdiAlive(borrowed));
    EXPECT_FALSE(GdiAlive(adopted));
    ::DeleteObject(borrowed);
}

TEST(DeviceContexts, AMemoryDcIsDeletedAndABorrowedOneIsNot)
{
    HDC seen = nullptr;
    {
        CMemoryDC memory(nullptr);
        seen = memory;
        EXPECT_EQ((DWORD)OBJ_MEMDC, ::GetObjectType(seen));
    }
    EXPECT_EQ(0u, ::GetObjectType(seen));

    HDC mine = ::CreateCompatibleDC(nullptr);
    {
        CDC borrowed(mine);
        CDC attached;
        attached.Attach(mine);
    }
    EXPECT_EQ((DWORD)OBJ_MEMDC, ::GetObjectType(mine));
    ::DeleteDC(mine);
}

TEST(GdiObjects, SelectionIsUndoneAndTheObjectDeleted)
{
    CMemoryDC dc(nullptr);
    HGDIOBJ before = ::GetCurrentObject(dc, OBJ_BRUSH);
    HBRUSH handle = nullptr;
    {
        CBrush brush(RGB(4, 5, 6));
        handle = brush;
        // Declared after brush and so destroyed before it: the old brush is selected back first,
        // and only then is the new one deleted. GDI does not delete a brush that is still selected
        // into a device context.
        CSelectObject selected(dc, brush);
        EXPECT_EQ((HGDIOBJ)handle, ::GetCurrentObject(dc, OBJ_BRUSH));
    }
    EXPECT_EQ(before, ::GetCurrentObject(dc, OBJ_BRUSH));
    EXPECT_FALSE(GdiAlive(handle));
}

}  // namespace
