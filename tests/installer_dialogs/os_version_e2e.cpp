// DetectOsAndCpu against the versions Wine reports when the prefix's Version value names them.
#include "dialogs_e2e_support.h"
#include <gtest/gtest.h>

using namespace dialogs_e2e;

namespace {

struct WineVersion {
    const wchar_t* value;  // HKCU\Software\Wine "Version"; empty: not set
    const char* osType;
};

// Wine reports AMD64 for every version; the program has no manifest, so Windows 10 reports 6.2.
// Wine 8 gives "win7" the server product type and "win2008r2" the workstation one, so those two
// come out the other way round from the Windows they are named after.
const WineVersion kVersions[] = {
    {L"", "11"},       {L"nt40", "5"},    {L"win2k", "6"},       {L"winxp", "7"},  {L"winxp64", "7"},
    {L"win2003", "8"}, {L"vista", "9"},   {L"win2008", "10"},    {L"win7", "10"},  {L"win2008r2", "11"},
    {L"win8", "12"},   {L"win81", "12"},  {L"win10", "12"},
};

bool SetWineVersion(const wchar_t* value)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr))
        return false;
    LONG rc = RegSetValueExW(key, L"Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                             static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

TEST(DetectOsAndCpuUnderWine, ReadsEveryVersionWineReports)
{
    for (const auto& v : kVersions) {
        if (*v.value) {
            ASSERT_TRUE(SetWineVersion(v.value)) << v.value;
        }
        Host host = StartHost(L"detect");
        auto r = Results(host);
        EXPECT_EQ(r["ostype"], v.osType) << (*v.value ? v.value : L"(not set)");
        EXPECT_EQ(r["cpukind"], "1");
    }
}

}  // namespace
