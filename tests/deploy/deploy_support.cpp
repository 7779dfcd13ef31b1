// Helpers of the deployment tests.
#include "deploy_support.h"
#include "app.h"
#include <winspool.h>
#include <cstdio>

// Wraps the single-byte Win32 calls for files, folders, the spooler's driver directory and the
// registry, so that tests can prepare a state and inspect it afterwards. Failures come back as
// values, such as "<missing>", -1, false or an empty string, for the caller to assert on. Each
// helper closes the handles it opens before it returns. The application object is a global and is
// therefore built before any test runs.
const char kTestAppTitle[] = "deploy_e2e";

namespace {
// The application object: the library's message boxes take its title as their caption.
CWinApp g_app(kTestAppTitle);
}  // namespace

std::string SystemFolder()
{
    char folder[MAX_PATH] = {};
    GetSystemDirectoryA(folder, MAX_PATH);
    return folder;
}

std::string DriverDirectory()
{
    char folder[1024] = {};
    DWORD needed = 0;
    // Null server and environment mean this machine and its current environment. The buffer starts
    // zeroed, so a failed call yields an empty string.
    GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof folder, &needed);
    return folder;
}

std::string CurrentDirectory()
{
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, folder);
    return folder;
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ReadText(const std::string& path)
{
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return "<missing>";
    std::string out;
    char buf[4096];
    // Reading ends at the first call that fails or gives no bytes; appending by count keeps zero
    // bytes inside the file.
    DWORD got = 0;
    while (ReadFile(f, buf, sizeof buf, &got, nullptr) && got) out.append(buf, got);
    CloseHandle(f);
    return out;
}

bool WriteText(const std::string& path, const std::string& text)
{
    // CREATE_ALWAYS empties an existing file, so no tail of a longer old text remains.
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD put = 0;
    BOOL ok = WriteFile(f, text.data(), (DWORD)text.size(), &put, nullptr);
    CloseHandle(f);
    return ok && put == text.size();
}

int CountFiles(const std::string& folder)
{
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return -1;
    int count = 0;
    do {
        // The listing includes "." and "..", which are directories and drop out here; files in
        // subfolders are not counted. An empty folder gives 0, a missing one -1.
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++count;
    } while (FindNextFileA(find, &data));
    FindClose(find);
    return count;
}

bool ReadRegValue(HKEY root, const std::string& path, const std::string& name, RegValue& out)
{
    HKEY key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
    DWORD size = 0;
    // Called without a buffer, this only reports type and size; the second call fetches the bytes.
    LONG r = RegQueryValueExA(key, name.c_str(), nullptr, &out.type, nullptr, &size);
    if (r == ERROR_SUCCESS) {
        out.data.assign(size, '\0');
        r = RegQueryValueExA(key, name.c_str(), nullptr, &out.type, reinterpret_cast<BYTE*>(&out.data[0]), &size);
        // The stored bytes are kept as they are, so a string value usually includes its closing
        // zero: "ab" has size 3.
        out.data.resize(size);
    }
    RegCloseKey(key);
    return r == ERROR_SUCCESS;
}

bool KeyExists(HKEY root, const std::string& path)
{
    HKEY key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

bool CreateKey(HKEY root, const std::string& path)
{
    HKEY key;
    // An existing key is opened instead, so the result is true for it as well.
    if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

bool RegisterMonitorKey(const std::string& name)
{
    HKEY key;
    std::string path = "SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\" + name;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const char driver[] = "localspl.dll";
    // sizeof counts the closing zero, as REG_SZ data should: 12 characters make 13 bytes.
    LONG r = RegSetValueExA(key, "Driver", 0, REG_SZ, reinterpret_cast<const BYTE*>(driver), sizeof driver);
    RegCloseKey(key);
    return r == ERROR_SUCCESS;
}
