// TLogoFileList: the logo file list that clsFiles and clsFilesBottom are. An ordered collection
// of entries numbered from 1 in the order of adding, owned by the list; loaded from its list file
// when created and written back, replacing the file, when destroyed (or earlier by Save, which
// tells whether the file could be written). It knows whether the user changed it since it was
// loaded. Positions passed in are 1-based; a position outside the list reads as an empty path or 0
// and removes nothing.
#pragma once
#include "cls_file.h"
#include "logo_list_file.h"
#include <cstdint>
#include <string>
#include <vector>

// The five fields of each entry class, for the list file.
inline LogoEntryFields FieldsOf(const clsFile& e)
{
    return {e.mstrFileName, e.mstrFileTitle, e.mlngSize, e.mlngHeight, e.mlngWidth};
}
inline LogoEntryFields FieldsOf(const clsFileBottom& e)
{
    return {e.mstrFileNameBottom, e.mstrFileTitleBottom, e.mlngSizeBottom, e.mlngHeightBottom, e.mlngWidthBottom};
}
inline void MakeEntry(const LogoEntryFields& f, clsFile& e)
{
    e = {f.fileName, f.fileTitle, f.size, f.height, f.width};
}
inline void MakeEntry(const LogoEntryFields& f, clsFileBottom& e)
{
    e = {f.fileName, f.fileTitle, f.size, f.height, f.width};
}

template <class Entry>
class TLogoFileList {
public:
    // Loads the list file folder + listFileName ("\TessleFiles.ini": the name keeps its backslash).
    TLogoFileList(const std::string& folder, const std::string& listFileName) : m_listPath(folder + listFileName)
    {
        for (const LogoEntryFields& f : LoadLogoListFile(m_listPath))
            xAdd(f.fileName, f.fileTitle, f.size, f.height, f.width);
        m_changed = false;  // loading is no change
    }
    // Saves the list file, unless Save has run and the list has not changed since.
    ~TLogoFileList()
    {
        if (!m_saved) SaveLogoListFile(m_listPath, Fields());
    }
    TLogoFileList(const TLogoFileList&) = delete;
    TLogoFileList& operator=(const TLogoFileList&) = delete;

    // Saves the list file now; what came of it, as SaveLogoListFile tells it. Either way the list
    // counts as saved: the end does not try again unless the list changes, since a failed save has
    // been reported to the caller, who tells the user.
    LogoListSave Save()
    {
        m_saved = true;
        return SaveLogoListFile(m_listPath, Fields());
    }
    // The list file's full path.
    const std::string& ListPath() const { return m_listPath; }
    // True when an add, a remove or a reset changed the list since it was loaded (saved or not).
    bool Changed() const { return m_changed; }

    // Appends an entry holding the five values.
    void xAdd(const std::string& strFileName, const std::string& strFileTitle, int32_t lngSize, int32_t lngHeight,
              int32_t lngWidth)
    {
        Entry e;
        MakeEntry({strFileName, strFileTitle, lngSize, lngHeight, lngWidth}, e);
        m_entries.push_back(e);
        Touch();
    }
    // Removes every entry.
    void xReset()
    {
        if (m_entries.empty()) return;
        m_entries.clear();
        Touch();
    }
    // Fills the report list view: one row per entry, text = position, sub-items title and size.
    void xDisplay(HWND objListView) const { DisplayLogoList(objListView, Fields()); }
    // Removes the entry at Index; later entries move up by one.
    void xRemove(int32_t Index)
    {
        if (!Valid(Index)) return;
        m_entries.erase(m_entries.begin() + (Index - 1));
        Touch();
    }
    // Every path in list order, each followed by "|"; "" for an empty list.
    std::string xGetUploadFileName() const
    {
        std::string list;
        for (const Entry& e : m_entries) list += FieldsOf(e).fileName + "|";
        return list;
    }
    std::string xGetFileName(int32_t Index) const { return Valid(Index) ? At(Index).fileName : std::string(); }
    int32_t xGetHeight(int32_t Index) const { return Valid(Index) ? At(Index).height : 0; }
    int32_t xGetWidth(int32_t Index) const { return Valid(Index) ? At(Index).width : 0; }
    int32_t xCount() const { return (int32_t)m_entries.size(); }
    // Sum of the sizes; 0 for an empty list; held at the 32-bit limits instead of overflowing.
    int32_t xGetSizeTotal() const
    {
        int64_t total = 0;
        for (const Entry& e : m_entries) total += FieldsOf(e).size;
        return total > INT32_MAX ? INT32_MAX : total < INT32_MIN ? INT32_MIN : (int32_t)total;
    }

private:
    void Touch()
    {
        m_saved = false;
        m_changed = true;
    }
    bool Valid(int32_t index) const { return index >= 1 && index <= xCount(); }
    LogoEntryFields At(int32_t index) const { return FieldsOf(m_entries[(size_t)index - 1]); }
    std::vector<LogoEntryFields> Fields() const
    {
        std::vector<LogoEntryFields> fields;
        for (const Entry& e : m_entries) fields.push_back(FieldsOf(e));
        return fields;
    }

    std::string m_listPath;
    std::vector<Entry> m_entries;
    // Save has run since the list last changed, whether it wrote the file or failed: the end saves
    // only when this is false, so a failed Save is not repeated there.
    bool m_saved = false;
    bool m_changed = false;  // an add, a remove or a reset since loading
};
