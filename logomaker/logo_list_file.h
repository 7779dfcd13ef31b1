// The list file of the logo file list: its path, loading it once and saving it once, the
// existence test of the listed bitmaps, and the rows of the report list view.
#pragma once
#include "logo_entry_value.h"
#include <windows.h>
#include <string>
#include <vector>

// The folder that holds the running program, without a trailing backslash.
std::string ProgramFolder();

// True when a file of normal attributes exists at the path: a folder, a hidden or a system file,
// and a name with wildcards count as missing.
bool LogoFileExists(const std::string& path);

// Reads "Logofile1" to "Logofile255" until the first empty value; drops entries that do not parse
// and entries whose bitmap is missing.
std::vector<LogoEntryFields> LoadLogoListFile(const std::string& listPath);

// The file calls a save of the list file makes, one to one: the seam for failures a test cannot
// cause (a full disk, a replace the system refuses). The real ones are the Win32 calls named.
class IListFileCalls {
public:
    virtual ~IListFileCalls() = default;
    // GetFileAttributesA: true with the attributes, or with INVALID_FILE_ATTRIBUTES when there is
    // no such file; false when they cannot be read.
    virtual bool Attributes(const std::string& path, DWORD& attributes) = 0;
    // SetFileAttributesA.
    virtual bool SetAttributes(const std::string& path, DWORD attributes) = 0;
    // GetTempFileNameA: creates an empty file of a new name in the folder; its path in path.
    virtual bool CreateTempFile(const std::string& folder, const std::string& prefix, std::string& path) = 0;
    // WriteIniValue.
    virtual bool WriteValue(const std::string& path, const std::string& key, const std::string& value) = 0;
    // WritePrivateProfileStringA(NULL, NULL, NULL, path): the profile functions write out and drop
    // any copy of the file they keep.
    virtual void Flush(const std::string& path) = 0;
    // FlushFileBuffers on the file, opened for writing: its data is on the disk when this returns.
    virtual bool FlushData(const std::string& path) = 0;
    // ReplaceFileA(to, from), no backup: from takes the place of the existing file to, keeping to's
    // attributes and security, in one step. Refused when to is read-only. (Wine keeps neither
    // attributes nor security, and moves to aside before from takes its name.) ERROR_SUCCESS, or
    // the refusal's error: ERROR_UNABLE_TO_MOVE_REPLACEMENT when to is gone but from could not take
    // its name.
    virtual DWORD Replace(const std::string& from, const std::string& to) = 0;
    // MoveFileExA with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH: one step, no mix.
    virtual bool Move(const std::string& from, const std::string& to) = 0;
    // DeleteFileA; true also when there is no such file, false when the file is still found.
    virtual bool Delete(const std::string& path) = 0;
    // Sleep: the wait before a refused replace or move is tried again.
    virtual void Pause(DWORD milliseconds) = 0;
};

IListFileCalls& RealListFileCalls();

// Why a save of the list file failed, when the list file's place tells it.
enum class LogoListCause { Unknown, ReadOnly, Folder };

// What a save of the list file came to.
struct LogoListSave {
    bool saved = false;
    LogoListCause cause = LogoListCause::Unknown;  // when not saved
    // When not saved: the file that holds the new list whole, kept because no list file was left in
    // the list file's place; empty when none was kept.
    std::string keptPath;
    // The kept file is hidden: it took a hidden or system list file's attributes for the replace,
    // and they could not be cleared.
    bool keptHidden = false;
    // When not saved: the new file, not kept, that could not be deleted; empty when none was left.
    std::string leftPath;
};

// Replaces the list file by the entries, keys from 1 without gaps, in one step: the list is written
// to a new file beside it, whose data is flushed to the disk before it takes the list file's place,
// so a reader, another saving program or a power cut sees the old list or the new one whole. The
// list file keeps its hidden and system attributes. No entries delete the list file. A save that
// fails (a read-only list file among the causes, also for no entries) leaves a list file that is
// still in its place as it was, and removes the new file. When no list file is left there (none
// was, the replace removed it but the new file could not take its name, a folder has the name, or
// the place cannot be read), the new file, once its every value is written (even when its data
// could not be flushed), is kept and named in the result, so that the user never has neither list;
// it is not hidden. A new file that is not kept and cannot be deleted is named in the result too:
// no file is left unnamed.
LogoListSave SaveLogoListFile(const std::string& listPath, const std::vector<LogoEntryFields>& entries,
                              IListFileCalls& calls = RealListFileCalls());

// The message that tells the user that the list could not be saved in that file: why, when the
// save knows it; where the new list was kept and how to use it, when it was; otherwise, that the
// session's changes are lost when the user changed the list, and the new file that was left, when
// one was.
std::string LogoListNotSavedText(const std::string& listPath, const LogoListSave& save, bool changed);

// Clears the report list view and adds one row per entry: position, title, size.
void DisplayLogoList(HWND listView, const std::vector<LogoEntryFields>& entries);
