// Loading, saving and showing the logo file list.
#include "logo_list_file.h"
#include "mod_nv_upload.h"
#include <commctrl.h>

std::string ProgramFolder()
{
    char path[MAX_PATH + 1] = {};
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, n);
    const size_t slash = folder.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

bool LogoFileExists(const std::string& path)
{
    if (path.empty() || path.find_first_of("*?") != std::string::npos) return false;
    const DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES &&
           !(a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
}

std::vector<LogoEntryFields> LoadLogoListFile(const std::string& listPath)
{
    std::vector<LogoEntryFields> entries;
    for (int32_t i = 1; i <= kMaxLogoListEntries; ++i) {
        const std::string value = ReadIniValue(listPath, LogoFileKey(i));
        if (value.empty()) break;
        LogoEntryFields f;
        if (ParseLogoEntryValue(value, f) && LogoFileExists(f.fileName)) entries.push_back(f);
    }
    return entries;
}

namespace {

class CListFileCalls : public IListFileCalls {
public:
    bool Attributes(const std::string& path, DWORD& attributes) override
    {
        attributes = GetFileAttributesA(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES) return true;
        const DWORD e = GetLastError();
        return e == ERROR_FILE_NOT_FOUND;
    }
    bool SetAttributes(const std::string& path, DWORD attributes) override
    {
        return SetFileAttributesA(path.c_str(), attributes) != FALSE;
    }
    bool CreateTempFile(const std::string& folder, const std::string& prefix, std::string& path) override
    {
        char name[MAX_PATH] = {};
        if (!GetTempFileNameA(folder.c_str(), prefix.c_str(), 0, name)) return false;
        path = name;
        return true;
    }
    bool WriteValue(const std::string& path, const std::string& key, const std::string& value) override
    {
        return WriteIniValue(path, key, value);
    }
    void Flush(const std::string& path) override
    {
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());  // always FALSE
    }
    bool FlushData(const std::string& path) override
    {
        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        const bool flushed = FlushFileBuffers(file) != FALSE;
        CloseHandle(file);
        return flushed;
    }
    DWORD Replace(const std::string& from, const std::string& to) override
    {
        if (ReplaceFileA(to.c_str(), from.c_str(), nullptr, 0, nullptr, nullptr)) return ERROR_SUCCESS;
        const DWORD e = GetLastError();
        return e != ERROR_SUCCESS ? e : ERROR_GEN_FAILURE;  // a refusal is never read as a success
    }
    bool Move(const std::string& from, const std::string& to) override
    {
        return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
    }
    bool Delete(const std::string& path) override
    {
        // Wine reports a delete that the file system refuses as done (the name is to go when the
        // file is closed, and that failure is not told): a file still found is not deleted. (On
        // Windows a file that another program holds open is only marked for deletion; it is found
        // no more, and goes when that program closes it.)
        if (DeleteFileA(path.c_str())) return GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES;
        const DWORD e = GetLastError();
        return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND;
    }
    void Pause(DWORD milliseconds) override { Sleep(milliseconds); }
};

// Puts the written and flushed new file in the list file's place. An existing list file is
// replaced (a read-only one refuses), and the new file takes its hidden and system attributes
// first, which the replace does not carry over everywhere; an empty place is moved into. A replace
// that removed the list file but could not give its name to the new file is finished by the move.
// A refusal while the place holds neither a read-only file nor a folder may be for a moment only:
// another copy of the tool putting its own list there at the same time (Wine's replace moves the
// list file aside first, and a move into the place is refused while the other copy's file is being
// put there), or a virus scanner holding the file. The place is then looked at again and the step it asks for tried again, for
// about a second, before the save counts as failed. hidden: set when the new file may have taken
// hidden or system attributes (a replace that fails may have given them too).
constexpr int kPutTries = 20;
constexpr DWORD kPutPauseMs = 50;

bool PutInPlace(const std::string& temp, const std::string& listPath, IListFileCalls& calls, bool& hidden)
{
    auto empty = [](DWORD place) { return place == INVALID_FILE_ATTRIBUTES; };
    auto lasting = [&](DWORD place) {
        return !empty(place) && (place & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY));
    };
    DWORD place = 0;
    if (!calls.Attributes(listPath, place)) return false;
    if (!empty(place) && (place & FILE_ATTRIBUTE_DIRECTORY)) return false;  // a folder has the name
    for (int tried = 1;; ++tried) {
        if (!empty(place)) {
            const DWORD kept = place & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
            if (kept && !hidden) {
                hidden = true;
                if (!calls.SetAttributes(temp, kept)) return false;
            }
            const DWORD refused = calls.Replace(temp, listPath);
            if (refused == ERROR_SUCCESS) return true;
            if (refused == ERROR_UNABLE_TO_MOVE_REPLACEMENT) place = INVALID_FILE_ATTRIBUTES;
            else if (!calls.Attributes(listPath, place)) return false;
        }
        if (empty(place)) {
            if (calls.Move(temp, listPath)) return true;
            if (!calls.Attributes(listPath, place)) return false;
        }
        if (lasting(place) || tried == kPutTries) return false;
        calls.Pause(kPutPauseMs);
    }
}

// What the list file's place holds after a failed save: whether a list file is still there, and
// the cause of the failure it shows. A place that cannot be read counts as holding no list file, so
// that a new list is kept rather than lost.
struct ListPlace {
    bool listThere;
    LogoListCause cause;
};
ListPlace LookAtPlace(const std::string& listPath, IListFileCalls& calls)
{
    DWORD now = INVALID_FILE_ATTRIBUTES;
    if (!calls.Attributes(listPath, now) || now == INVALID_FILE_ATTRIBUTES) return {false, LogoListCause::Unknown};
    if (now & FILE_ATTRIBUTE_DIRECTORY) return {false, LogoListCause::Folder};
    return {true, (now & FILE_ATTRIBUTE_READONLY) ? LogoListCause::ReadOnly : LogoListCause::Unknown};
}

// A save's results: saved; not saved, for the cause the list file's place shows.
LogoListSave Saved()
{
    LogoListSave saved;
    saved.saved = true;
    return saved;
}
LogoListSave NotSaved(const std::string& listPath, IListFileCalls& calls)
{
    LogoListSave failed;
    failed.cause = LookAtPlace(listPath, calls).cause;
    return failed;
}

// The list file's name, without its folder.
std::string ListFileName(const std::string& listPath)
{
    const size_t slash = listPath.find_last_of("\\/");
    return slash == std::string::npos ? listPath : listPath.substr(slash + 1);
}

} // namespace

IListFileCalls& RealListFileCalls()
{
    static CListFileCalls calls;
    return calls;
}

LogoListSave SaveLogoListFile(const std::string& listPath, const std::vector<LogoEntryFields>& entries,
                              IListFileCalls& calls)
{
    // A read-only list file refuses the delete as it refuses the replace: the list is then not saved.
    if (entries.empty()) return calls.Delete(listPath) ? Saved() : NotSaved(listPath, calls);
    // The new file: in the list's folder (so the replace is a rename), named after the list. The
    // folder keeps its closing backslash: "C:\" for a list in a drive's root, a path that names the
    // root by itself. (GetTempFileNameA puts the file in the root for "C:" too: it adds the
    // backslash itself, whatever the drive's current folder.)
    const size_t slash = listPath.find_last_of("\\/");
    const std::string folder = slash == std::string::npos ? "." : listPath.substr(0, slash + 1);
    const std::string prefix = listPath.substr(slash == std::string::npos ? 0 : slash + 1, 3);
    std::string temp;
    if (!calls.CreateTempFile(folder, prefix, temp)) return NotSaved(listPath, calls);
    bool whole = true;  // every value written
    for (size_t i = 0; i < entries.size() && whole; ++i)
        whole = calls.WriteValue(temp, LogoFileKey((int32_t)i + 1), FormatLogoEntryValue(entries[i]));
    calls.Flush(temp);
    // The data reaches the disk before the name does: after a power cut the list file is never a
    // name without its data.
    bool hidden = false;
    if (whole && calls.FlushData(temp) && PutInPlace(temp, listPath, calls, hidden)) return Saved();
    const ListPlace place = LookAtPlace(listPath, calls);
    LogoListSave failed;
    failed.cause = place.cause;
    if (whole && !place.listThere) {
        // With no list file left in the place, the new list is all the user has: it stays where it
        // is (its values written, its data flushed or not), not hidden from the user it is named to.
        failed.keptPath = temp;
        failed.keptHidden = hidden && !calls.SetAttributes(temp, FILE_ATTRIBUTE_NORMAL);
    } else if (!calls.Delete(temp)) {
        failed.leftPath = temp;
    }
    return failed;
}

std::string LogoListNotSavedText(const std::string& listPath, const LogoListSave& save, bool changed)
{
    // The line that says why, in the order of LogoListCause; none for an unknown cause.
    static const char* const kCauseLines[] = {nullptr, "The file is read-only.", "A folder has that name."};
    std::string text = "The logo file list cannot be saved in\r\n" + listPath;
    if (const char* why = kCauseLines[(int)save.cause]) text += std::string("\r\n") + why;
    if (save.keptPath.empty()) {
        if (changed) text += "\r\nThe changes made to the list in this session are lost.";
        if (!save.leftPath.empty()) text += "\r\nThis file of the unsaved list could not be deleted:\r\n" + save.leftPath;
        return text;
    }
    text += save.keptHidden ? "\r\nIt was kept, as a hidden file, in\r\n" : "\r\nIt was kept in\r\n";
    text += save.keptPath + "\r\n" +
            (save.cause == LogoListCause::Folder ? "Move that folder away, then rename the kept file to "
                                                 : "Rename it to ") +
            ListFileName(listPath) + " to use it.";
    return text;
}

void DisplayLogoList(HWND listView, const std::vector<LogoEntryFields>& entries)
{
    SendMessageA(listView, LVM_DELETEALLITEMS, 0, 0);
    for (size_t i = 0; i < entries.size(); ++i) {
        std::string number = std::to_string(i + 1);
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = (int)i;
        item.pszText = &number[0];
        const int row = (int)SendMessageA(listView, LVM_INSERTITEMA, 0, (LPARAM)&item);
        const std::string sub[2] = {entries[i].fileTitle, std::to_string(entries[i].size)};
        for (int s = 0; s < 2; ++s) {
            LVITEMA text = {};
            text.iSubItem = s + 1;
            text.pszText = const_cast<LPSTR>(sub[s].c_str());
            SendMessageA(listView, LVM_SETITEMTEXTA, (WPARAM)row, (LPARAM)&text);
        }
    }
}
