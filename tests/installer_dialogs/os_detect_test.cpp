// DetectOsAndCpu over version records of every Windows the table knows and some it does not,
// played through a fake of the platform calls.
#include "globals.h"
#include "os_detect.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Plays invented Windows version records to DetectOsAndCpu and checks the two globals it sets,
// g_nOsType and g_nCpuKind. FakeOs answers the platform calls from one Record and notes the
// structure sizes and product queries it receives, so the questions can be checked as well as the
// outcome. The table runs with every call available, while the single tests after it make calls
// fail or go missing. Both fixtures first put a marker into the globals, which tells a value left
// alone from one set to 0.
const int kUntouched = -7;  // a global value detection must leave alone

struct Record {
    const char* name;
    DWORD platform, major, minor;
    BYTE productType;
    WORD suiteMask;
    int serverR2;
    WORD architecture;
    DWORD product;  // GetProductInfo result
    int osType;     // expected g_nOsType
    int cpuKind;    // expected g_nCpuKind
};

// GoogleTest finds this by its name and signature and prints the record's name on failure instead
// of the raw bytes of the structure.
void PrintTo(const Record& r, std::ostream* os)
{
    *os << r.name;
}

class FakeOs : public OsInfo {
public:
    explicit FakeOs(const Record& r) : m_r(r) {}

    BOOL GetVersionEx(OSVERSIONINFOEXA* info) override
    {
        sizes.push_back(info->dwOSVersionInfoSize);
        // The caller's size field says which structure it passed, as with the real function: the
        // extended one or the shorter basic one. Each can be made to fail separately.
        bool extended = info->dwOSVersionInfoSize == sizeof(OSVERSIONINFOEXA);
        if (extended ? failExtended : failBasic) return FALSE;
        info->dwPlatformId = m_r.platform;
        info->dwMajorVersion = m_r.major;
        info->dwMinorVersion = m_r.minor;
        // For a basic record the extended fields are not written, so whatever the caller put there
        // stays.
        if (extended) {
            info->wProductType = m_r.productType;
            info->wSuiteMask = m_r.suiteMask;
        }
        return TRUE;
    }
    bool GetNativeSystemInfo(SYSTEM_INFO* info) override
    {
        if (!hasNative) return false;
        // Fills in the architecture alone; the other fields keep the caller's values.
        info->wProcessorArchitecture = m_r.architecture;
        return true;
    }
    void GetSystemInfo(SYSTEM_INFO* info) override
    {
        info->wProcessorArchitecture = emulatedArchitecture;
    }
    int GetSystemMetrics(int index) override { return index == SM_SERVERR2 ? m_r.serverR2 : 0; }
    bool GetProductInfo(DWORD major, DWORD minor, DWORD spMajor, DWORD spMinor, DWORD* type) override
    {
        // Noted before the availability check, so a query counts even when the function is
        // reported as missing.
        productCalls.push_back({major, minor, spMajor, spMinor});
        if (!hasProductInfo) return false;
        *type = m_r.product;
        return true;
    }

    bool failExtended = false, failBasic = false, hasNative = true, hasProductInfo = true;
    // Kept apart from the record's architecture, so a test can tell which of the two system
    // information calls was used.
    WORD emulatedArchitecture = PROCESSOR_ARCHITECTURE_INTEL;
    std::vector<DWORD> sizes;
    std::vector<std::vector<DWORD>> productCalls;

private:
    Record m_r;
};

const DWORD NT = VER_PLATFORM_WIN32_NT, W9X = VER_PLATFORM_WIN32_WINDOWS;
const BYTE WS = VER_NT_WORKSTATION, SRV = VER_NT_SERVER, DC = VER_NT_DOMAIN_CONTROLLER;
const WORD X86 = PROCESSOR_ARCHITECTURE_INTEL, AMD64 = PROCESSOR_ARCHITECTURE_AMD64,
           IA64 = PROCESSOR_ARCHITECTURE_IA64, ARM = PROCESSOR_ARCHITECTURE_ARM;

// name, platform, major, minor, product type, suite mask, R2 metric, architecture, product,
// expected OS type, expected processor kind
const Record kRecords[] = {
    {"Windows95", W9X, 4, 0, 0, 0, 0, X86, 0, 2, 0},
    {"Windows98", W9X, 4, 10, 0, 0, 0, X86, 0, 3, 0},
    {"WindowsMe", W9X, 4, 90, 0, 0, 0, X86, 0, 4, 0},
    {"OtherWin9xVersion", W9X, 4, 3, 0, 0, 0, X86, 0, kUntouched, 0},
    {"Win9xMajor5", W9X, 5, 0, 0, 0, 0, X86, 0, kUntouched, 0},
    {"Nt351", NT, 3, 51, WS, 0, 0, X86, 0, 1, 0},
    {"Nt40", NT, 4, 0, WS, 0, 0, X86, 0, 5, 0},
    {"Windows2000", NT, 5, 0, WS, 0, 0, X86, 0, 6, 0},
    {"WindowsXp", NT, 5, 1, WS, 0, 0, X86, 0, 7, 0},
    {"WindowsXp64Bit", NT, 5, 2, WS, 0, 0, AMD64, 0, 7, 1},
    {"Xp64BitWorkstationOnIa64IsServerFamily", NT, 5, 2, WS, 0, 0, IA64, 0, 8, 2},
    {"Server2003", NT, 5, 2, SRV, 0, 0, X86, 0, 8, 0},
    {"Server2003R2ByMetric", NT, 5, 2, WS, 0, 1, AMD64, 0, 8, 1},
    {"Server2003BySuiteMaskExactly", NT, 5, 2, WS, 0x2000, 0, AMD64, 0, 8, 1},
    {"SuiteMaskWithMoreBitsIsNotTheTest", NT, 5, 2, WS, 0x2010, 0, AMD64, 0, 7, 1},
    {"Nt53", NT, 5, 3, WS, 0, 0, X86, 0, kUntouched, 0},
    {"Vista", NT, 6, 0, WS, 0, 0, AMD64, 0, 9, 1},
    {"Server2008", NT, 6, 0, SRV, 0, 0, AMD64, 0, 10, 1},
    {"Server2008DomainController", NT, 6, 0, DC, 0, 0, X86, 0, 10, 0},
    {"Itanium60Server", NT, 6, 0, SRV, 0, 0, IA64, 0x0F, 10, 2},
    {"ItaniumProductOnX64Machine", NT, 6, 0, SRV, 0, 0, AMD64, 0x0F, 10, 2},
    {"Windows7", NT, 6, 1, WS, 0, 0, AMD64, 0, 11, 1},
    {"Server2008R2", NT, 6, 1, SRV, 0, 0, AMD64, 0, 10, 1},
    {"ItaniumProductOnlyCountsForMinor0", NT, 6, 1, SRV, 0, 0, AMD64, 0x0F, 10, 1},
    {"Windows8Report62", NT, 6, 2, WS, 0, 0, AMD64, 0, 12, 1},
    {"Server2012Report62", NT, 6, 2, SRV, 0, 0, AMD64, 0, 12, 1},
    {"Windows81Report63", NT, 6, 3, WS, 0, 0, AMD64, 0, 12, 1},
    {"Windows10Report100Workstation", NT, 10, 0, WS, 0, 0, AMD64, 0, 9, 1},
    {"Windows10Report100Server", NT, 10, 0, SRV, 0, 0, AMD64, 0, 10, 1},
    {"Win32s", VER_PLATFORM_WIN32s, 3, 10, 0, 0, 0, X86, 0, kUntouched, 0},
    {"UnknownPlatform", 3, 6, 1, WS, 0, 0, AMD64, 0, kUntouched, 1},
    {"UnknownArchitecture", NT, 6, 1, WS, 0, 0, ARM, 0, 11, kUntouched},
};

// Many rows differ from a neighbour in one deciding field. For version 5.2 as a workstation on
// AMD64 the type is 7; the R2 metric or a suite mask of 0x2000 makes it 8, while 0x2010 leaves it
// at 7.
class DetectOsAndCpuTable : public ::testing::TestWithParam<Record> {
protected:
    void SetUp() override
    {
        g_nOsType = kUntouched;
        g_nCpuKind = kUntouched;
    }
};

TEST_P(DetectOsAndCpuTable, SetsTypeAndProcessorKind)
{
    const Record& r = GetParam();
    FakeOs os(r);
    DetectOsAndCpu(os);
    EXPECT_EQ(g_nOsType, r.osType);
    EXPECT_EQ(g_nCpuKind, r.cpuKind);
    // One request, for the extended structure of 156 bytes: once that succeeds, the basic one must
    // not be asked for.
    EXPECT_EQ(os.sizes, std::vector<DWORD>{156u});
}

// The record names become part of the test names, so they must be unique and use only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Versions, DetectOsAndCpuTable, ::testing::ValuesIn(kRecords),
                         [](const ::testing::TestParamInfo<Record>& info) { return std::string(info.param.name); });

class DetectOsAndCpuCalls : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_nOsType = kUntouched;
        g_nCpuKind = kUntouched;
    }
    // Has the same inputs as the table's WindowsXp64Bit row, which gives type 7 and kind 1 when
    // every call works. A type of 8 in the tests below therefore comes from the call that was
    // disabled. The last two fields are expected values and are not used here.
    Record Server2003Record() const { return {"", NT, 5, 2, WS, 0, 0, AMD64, 0, 0, 0}; }
};

TEST_F(DetectOsAndCpuCalls, FallsBackToTheBasicRecordWithoutExtendedFields)
{
    // 5.2 from the basic record: no product type, so not a workstation: the server family
    FakeOs os(Server2003Record());
    os.failExtended = true;
    DetectOsAndCpu(os);
    // The basic structure is 148 bytes, five DWORDs and 128 characters; the extended one adds 8.
    // The order shows that the basic one is only the second try.
    EXPECT_EQ(os.sizes, (std::vector<DWORD>{156u, 148u}));
    EXPECT_EQ(g_nOsType, 8);
    EXPECT_EQ(g_nCpuKind, 1);
}

TEST_F(DetectOsAndCpuCalls, ChangesNothingWhenNoVersionRecordReads)
{
    FakeOs os(Server2003Record());
    os.failExtended = os.failBasic = true;
    DetectOsAndCpu(os);
    EXPECT_EQ(g_nOsType, kUntouched);
    // The fake could still report AMD64, yet the processor kind must stay untouched as well.
    EXPECT_EQ(g_nCpuKind, kUntouched);
}

TEST_F(DetectOsAndCpuCalls, UsesThePlainSystemInfoWhenNativeIsMissing)
{
    // a 64-bit XP seen through the emulated x86 information is not the workstation-on-AMD64 row
    FakeOs os(Server2003Record());
    os.hasNative = false;
    // The record itself still says AMD64, so kind 0 can only have come from GetSystemInfo.
    os.emulatedArchitecture = X86;
    DetectOsAndCpu(os);
    EXPECT_EQ(g_nCpuKind, 0);
    EXPECT_EQ(g_nOsType, 8);
}

TEST_F(DetectOsAndCpuCalls, AsksForProductInfoAsVersion60OnlyForMinor0)
{
    Record vista{"", NT, 6, 0, SRV, 0, 0, IA64, 0x0F, 0, 0};
    FakeOs os(vista);
    DetectOsAndCpu(os);
    EXPECT_EQ(os.productCalls, (std::vector<std::vector<DWORD>>{{6, 0, 0, 0}}));

    // Has the same product value but minor version 1. No query at all is expected, not merely an
    // answer that goes unused.
    Record seven{"", NT, 6, 1, WS, 0, 0, AMD64, 0x0F, 0, 0};
    FakeOs os7(seven);
    DetectOsAndCpu(os7);
    EXPECT_TRUE(os7.productCalls.empty());
}

TEST_F(DetectOsAndCpuCalls, MissingProductInfoLeavesTheArchitecturesKind)
{
    // The same inputs as the table's ItaniumProductOnX64Machine row, where the product raises the
    // kind to 2. With the function missing, the 1 from AMD64 remains.
    Record server{"", NT, 6, 0, SRV, 0, 0, AMD64, 0x0F, 0, 0};
    FakeOs os(server);
    os.hasProductInfo = false;
    DetectOsAndCpu(os);
    EXPECT_EQ(g_nCpuKind, 1);
    EXPECT_EQ(g_nOsType, 10);
}

}  // namespace
