// The USB printer search of CUsbPrinterPort: which interface is taken under which platform rule,
// the device path limits, the library's loading, the port number and the close.
#include "usb_port.h"
#include "bounded.h"
#include "fake_usb_system.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// kFamily, kFamily2 and kNoKey share vendor and product (vid_0525, pid_a700) and differ in the
// instance part after the second '#'. That makes them distinct devices with separate registry
// keys, so a test can change one device's port number and leave the others alone.
const std::string kFamily = "\\\\?\\usb#vid_0525&pid_a700#5&2f4b1c&0&1#{28d78fad-5a12-11d1-ae5b-0000f803a8c2}";
const std::string kFamily2 = "\\\\?\\usb#vid_0525&pid_a700#7&11aa&0&3#{28d78fad-5a12-11d1-ae5b-0000f803a8c2}";
const std::string kOther = "\\\\?\\usb#vid_04b8&pid_0202#6&3c1&0&2#{28d78fad-5a12-11d1-ae5b-0000f803a8c2}";
const std::string kNoKey = "\\\\?\\usb#vid_0525&pid_a700#8&5e&0&4#{28d78fad-5a12-11d1-ae5b-0000f803a8c2}";
// The same path as kFamily with its prefix in upper case. It shows where the prefix comparison is
// case-sensitive.
const std::string kCapitals = "\\\\?\\USB#VID_0525&PID_A700#5&2f4b1c&0&1#{28d78fad-5a12-11d1-ae5b-0000f803a8c2}";
// Seven characters, appended to the interface path for the overlapped open; the length limit in
// LongestPathFitsLongerIsSkipped counts them.
const std::string kSuffix = "\\USB0/4";

// A path of the family of exactly length characters.
std::string FamilyPathOfLength(size_t length, char fill)
{
    std::string path = kFamily.substr(0, 27);   // the prefix and "#5"
    path.append(length - path.size(), fill);
    return path;
}

struct SearchCase {
    // Becomes part of the test's name through the generator lambda below, so it must be unique in
    // the table and hold only letters, digits and underscores.
    const char* name;
    DWORD platform;
    DWORD major;
    std::vector<FakeUsbSystem::Interface> interfaces;
    // 1 or 0. It serves as the expected result of FindUsbPort, the expected Connected() state and
    // the number of device handles left open, because a successful search keeps exactly one
    // handle.
    int found;
    std::string opened;   // the path opened for overlapped I/O, "" when none
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failures instead of the struct's raw bytes.
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class UsbSearchRule : public ::testing::TestWithParam<SearchCase> {};

TEST_P(UsbSearchRule, TakesTheRightInterface)
{
    const SearchCase& c = GetParam();
    // Constructed before the port, so it is destroyed after it; the port works on this object,
    // which cannot be copied.
    FakeUsbSystem fake;
    fake.platformId = c.platform;
    fake.majorVersion = c.major;
    fake.interfaces = c.interfaces;
    CUsbPrinterPort port(fake);
    MessageBoxAnswerer boxes;

    EXPECT_EQ(port.FindUsbPort("USB:"), c.found);

    std::vector<std::string> overlapped;
    for (const auto& open : fake.Opens()) {
        EXPECT_EQ(open.access, (DWORD)(GENERIC_READ | GENERIC_WRITE));
        EXPECT_EQ(open.share, 0u);
        EXPECT_EQ(open.disposition, (DWORD)OPEN_EXISTING);
        // The search makes two kinds of open: a plain one with no flags, and the overlapped one
        // that is kept for I/O. Only the second is compared with c.opened; a plain open of a
        // rejected interface is allowed.
        if (open.flags == FILE_FLAG_OVERLAPPED) overlapped.push_back(open.path);
        else EXPECT_EQ(open.flags, 0u);
    }
    if (c.opened.empty()) EXPECT_THAT(overlapped, IsEmpty());
    else EXPECT_THAT(overlapped, ElementsAre(c.opened + kSuffix));
    EXPECT_EQ(port.Connected(), c.found);
    EXPECT_EQ(fake.OpenSets(), 0) << "every interface set is destroyed";
    EXPECT_EQ(fake.OpenHandles(), c.found) << "only the overlapped device stays open";

    MustEndWithin(5000, [&] { port.CloseUsbPort(); });
    EXPECT_EQ(fake.OpenHandles(), 0);
}

const DWORD kNt = VER_PLATFORM_WIN32_NT;
const DWORD k9x = VER_PLATFORM_WIN32_WINDOWS;

// With NT 5 and later an interface must carry the lower-case family prefix and must open; an index
// that fails to enumerate is passed over without ending the search. On Windows 9x and NT 4 the
// first interface that opens wins, whatever its vendor. In Windows98TakesFirstThatOpens, kOther
// refuses to open, so kCapitals at index 1 is taken and kFamily at index 2 is not reached.
INSTANTIATE_TEST_SUITE_P(
    Interfaces, UsbSearchRule,
    ::testing::Values(
        SearchCase{"FamilyPrefix", kNt, 6, {{kFamily}}, 1, kFamily},
        SearchCase{"OtherVendorSkipped", kNt, 6, {{kOther}}, 0, ""},
        SearchCase{"PrefixInCapitalsSkipped", kNt, 5, {{kCapitals}}, 0, ""},
        SearchCase{"FamilyAfterOthers", kNt, 5, {{kOther}, {kCapitals}, {kFamily}}, 1, kFamily},
        SearchCase{"EnumerationErrorSkipsIndex", kNt, 6, {{kFamily2, true, ERROR_GEN_FAILURE}, {kFamily}}, 1, kFamily},
        SearchCase{"FamilyThatDoesNotOpenThenNext", kNt, 6, {{kFamily2, false}, {kFamily}}, 1, kFamily},
        SearchCase{"NoInterfaces", kNt, 6, {}, 0, ""},
        SearchCase{"Windows98TakesFirstThatOpens", k9x, 4, {{kOther, false}, {kCapitals}, {kFamily}}, 1, kCapitals},
        SearchCase{"Nt4TakesOtherVendor", kNt, 4, {{kOther}, {kFamily}}, 1, kOther},
        SearchCase{"Nt4NothingOpens", kNt, 4, {{kOther, false}}, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct PlatformCase {
    DWORD platform, major;
    // A case with allFail must set extendedFails too: the expected call list below is chosen from
    // extendedFails alone, and two refused records mean two calls.
    bool extendedFails, allFail;
    // Expected rule: 1 for Windows 9x, 2 for NT with a major version below 5, 0 for the rest,
    // including a system whose version cannot be read.
    int legacy;
};

// The port asks for the 156-byte extended record first and falls back to the 148-byte basic one
// when that is refused. For {kNt, 4, true, false, 2} the first call fails, the second reports NT
// 4, and the result is 2. In the last case the platform is set to 9x but neither record is filled,
// so the result is 0.
TEST(UsbPlatform, LegacyRuleFromTheVersionRecord)
{
    const PlatformCase cases[] = {
        {k9x, 4, true, false, 1},           // Windows 95/98/ME: only the basic record
        {kNt, 4, true, false, 2},           // NT 4.0 before its service packs
        {kNt, 4, false, false, 2},
        {kNt, 3, false, false, 2},
        {kNt, 5, false, false, 0},
        {kNt, 10, false, false, 0},
        {VER_PLATFORM_WIN32s, 3, false, false, 0},
        {k9x, 4, true, true, 0},            // no record at all
    };
    for (const auto& c : cases) {
        FakeUsbSystem fake;
        fake.platformId = c.platform;
        fake.majorVersion = c.major;
        fake.extendedVersionFails = c.extendedFails;
        fake.versionFails = c.allFail;
        CUsbPrinterPort port(fake);
        EXPECT_EQ(port.GetLegacyPlatform(), c.legacy) << c.platform << "/" << c.major;
        // The whole call list is compared, so constructing the port must not touch the system, and
        // a successful extended query must not be followed by a basic one.
        const std::vector<std::string> expected =
            c.extendedFails ? std::vector<std::string>{"GetVersionEx 156", "GetVersionEx 148"}
                            : std::vector<std::string>{"GetVersionEx 156"};
        EXPECT_EQ(fake.Calls(), expected);
    }
}

// A path that fits the 256-byte buffer with its 7-character suffix is opened whole; a longer one
// is skipped without being opened, cut or copied, and the search goes on.
TEST(UsbDevicePath, LongestPathFitsLongerIsSkipped)
{
    // 256 - 1 for the terminator - 7 for the suffix gives 248 characters: the 27 fixed ones and
    // 221 of the fill.
    const std::string longest = FamilyPathOfLength(CUsbPrinterPort::kPathBufferSize - 1 - kSuffix.size(), 'a');
    const std::string tooLong = FamilyPathOfLength(longest.size() + 1, 'q');
    {
        FakeUsbSystem fake;
        fake.interfaces = {{longest}};
        CUsbPrinterPort port(fake);
        MessageBoxAnswerer boxes;
        ASSERT_EQ(port.FindUsbPort("USB:"), 1);
        // Entry 0 is the plain open and entry 1 the overlapped one with the suffix.
        ASSERT_EQ(fake.Opens().size(), 2u);
        EXPECT_EQ(fake.Opens()[1].path, longest + kSuffix);
        EXPECT_EQ(fake.Opens()[1].path.size(), 255u);
        MustEndWithin(5000, [&] { port.CloseUsbPort(); });
    }
    {
        FakeUsbSystem fake;
        fake.interfaces = {{tooLong}, {kFamily}};
        CUsbPrinterPort port(fake);
        MessageBoxAnswerer boxes;
        ASSERT_EQ(port.FindUsbPort("USB:"), 1);
        // The first 200 characters hold the 27 fixed ones and 173 'q', so this also catches a path
        // that was cut to fit and then opened.
        for (const auto& open : fake.Opens()) EXPECT_EQ(open.path.find(tooLong.substr(0, 200)), std::string::npos);
        EXPECT_EQ(fake.Opens().back().path, kFamily + kSuffix);
        // Looks for the fill character rather than the path, because DevicePath() stores '#' in
        // place of each backslash and the original text would not match in any case.
        EXPECT_EQ(std::string(port.DevicePath()).find("qqqq"), std::string::npos);
        MustEndWithin(5000, [&] { port.CloseUsbPort(); });
    }
    {
        FakeUsbSystem fake;
        fake.interfaces = {{tooLong}};
        CUsbPrinterPort port(fake);
        EXPECT_EQ(port.FindUsbPort("USB:"), 0);
        EXPECT_THAT(fake.Opens(), IsEmpty());
        EXPECT_STREQ(port.DevicePath(), "");
    }
}

TEST(UsbLibrary, LoadedByNameWithItsFourEntryPoints)
{
    FakeUsbSystem fake;
    fake.interfaces = {{kOther}};
    CUsbPrinterPort port(fake);
    EXPECT_EQ(port.FindUsbPort("USB:"), 0);
    const auto calls = fake.Calls();
    // Guards the index and the iterator range below, which reach up to the fifth call.
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(calls[0], "LoadLibrary SETUPAPI.DLL");
    EXPECT_THAT(std::vector<std::string>(calls.begin() + 1, calls.begin() + 5),
                ElementsAre("GetProcAddress SetupDiEnumDeviceInterfaces",
                            "GetProcAddress SetupDiDestroyDeviceInfoList",
                            "GetProcAddress SetupDiGetClassDevsA",
                            "GetProcAddress SetupDiGetDeviceInterfaceDetailA"));
}

// Without a usable library the search cannot be made: reported as found, connected without a
// device, so writes fail.
TEST(UsbLibrary, UnusableLibraryCountsAsFound)
{
    // The first entry makes LoadLibrary itself fail; each of the others leaves the library
    // loadable but without that one entry point.
    const char* lacking[] = {"", "SetupDiEnumDeviceInterfaces", "SetupDiDestroyDeviceInfoList",
                             "SetupDiGetClassDevsA", "SetupDiGetDeviceInterfaceDetailA"};
    for (const char* missing : lacking) {
        FakeUsbSystem fake;
        fake.libraryLoads = *missing != '\0';
        fake.missingEntryPoint = missing;
        fake.interfaces = {{kFamily}};
        CUsbPrinterPort port(fake);
        MessageBoxAnswerer boxes;
        EXPECT_EQ(port.FindUsbPort("USB:"), 1) << missing;
        EXPECT_EQ(port.Connected(), 1);
        EXPECT_EQ(fake.Searches(), 0);
        EXPECT_THAT(fake.Opens(), IsEmpty());
        const BYTE data[2] = {1, 2};
        EXPECT_EQ(port.WritePort(data, 2), 0);
        MustEndWithin(5000, [&] { port.CloseUsbPort(); });
        EXPECT_EQ(fake.Count("FreeLibrary"), 0);
        EXPECT_THAT(boxes.Boxes(), IsEmpty());
    }
}

// A failed search leaves nothing open and loads the library afresh next time; no byte is sent.
TEST(UsbSearch, NotFoundReleasesAndSearchesAgain)
{
    FakeUsbSystem fake;
    fake.interfaces = {{kFamily}};
    // Each FindUsbPort makes one search here, so the first two calls see no interface and the
    // third finds the printer.
    fake.attachAtSearch = 3;
    CUsbPrinterPort port(fake);
    MessageBoxAnswerer boxes;
    EXPECT_EQ(port.FindUsbPort("USB:"), 0);
    EXPECT_EQ(port.FindUsbPort("USB:"), 0);
    EXPECT_EQ(port.Connected(), 0);
    EXPECT_EQ(fake.OpenHandles(), 0);
    EXPECT_EQ(fake.Count("WriteFile"), 0);
    EXPECT_EQ(port.FindUsbPort("USB:"), 1);
    // One load for each of the three calls: a failed search does not keep the library for the next
    // one.
    EXPECT_EQ(fake.Count("LoadLibrary SETUPAPI.DLL"), 3);
    MustEndWithin(5000, [&] { port.CloseUsbPort(); });
}

TEST(UsbPortNumber, RegistryNumberBecomesThePortName)
{
    // The number is padded with zeros to at least three digits and is not cut when longer: 12
    // gives USB012, 1234 gives USB1234.
    const std::pair<DWORD, const char*> cases[] = {{1, "USB001"}, {12, "USB012"}, {1234, "USB1234"}};
    for (const auto& c : cases) {
        // Must come before FindUsbPort, which reads the number during the search.
        ASSERT_TRUE(SetPortNumber(kFamily, c.first));
        FakeUsbSystem fake;
        fake.interfaces = {{kFamily}};
        CUsbPrinterPort port(fake);
        MessageBoxAnswerer boxes;
        EXPECT_EQ(port.FindUsbPort("USB:"), 1);
        EXPECT_STREQ(port.PortName(), c.second);
        EXPECT_THAT(boxes.Boxes(), IsEmpty());
        MustEndWithin(5000, [&] { port.CloseUsbPort(); });
    }
}

TEST(UsbPortNumber, ParameterKeyOfTheDevice)
{
    FakeUsbSystem fake;
    fake.interfaces = {{"\\\\?\\usb#vid_0525&pid_a700#9&1&0&1#{28d78fad-5a12-11d1-ae5b-0000f803a8c2}"}};
    CUsbPrinterPort port(fake);
    EXPECT_EQ(port.FindUsbPort("USB:"), 1);
    EXPECT_STREQ(port.DevicePath(), "##?#usb#vid_0525&pid_a700#9&1&0&1#{28d78fad-5a12-11d1-ae5b-0000f803a8c2}");
    EXPECT_STREQ(port.ParameterKeyPath(),
                 "SYSTEM\\CurrentControlSet\\Control\\DeviceClasses\\{28d78fad-5a12-11d1-ae5b-0000f803a8c2}\\"
                 "##?#usb#vid_0525&pid_a700#9&1&0&1#{28d78fad-5a12-11d1-ae5b-0000f803a8c2}\\#\\Device Parameters");
    MustEndWithin(5000, [&] { port.CloseUsbPort(); });
}

// On the legacy rule no device path is recorded: the key lacks the device part.
TEST(UsbPortNumber, LegacyKeyHasNoDevicePart)
{
    FakeUsbSystem fake;
    // The major version stays at the fake's default of 6: for the 9x platform the legacy rule
    // applies all the same.
    fake.platformId = VER_PLATFORM_WIN32_WINDOWS;
    fake.interfaces = {{kFamily}};
    CUsbPrinterPort port(fake);
    EXPECT_EQ(port.FindUsbPort("USB:"), 1);
    EXPECT_STREQ(port.DevicePath(), "");
    // The empty device path sits between two separators, which leaves the doubled backslash after
    // the class GUID.
    EXPECT_STREQ(port.ParameterKeyPath(),
                 "SYSTEM\\CurrentControlSet\\Control\\DeviceClasses\\{28d78fad-5a12-11d1-ae5b-0000f803a8c2}\\"
                 "\\#\\Device Parameters");
    MustEndWithin(5000, [&] { port.CloseUsbPort(); });
}

TEST(UsbPortNumber, MissingValueIsReportedAndTheSearchStillSucceeds)
{
    // Setting and then removing the number leaves the key in place without its value. A missing
    // key takes a different, silent path, tested in MissingKeyKeepsTheEarlierNameSilently.
    ASSERT_TRUE(SetPortNumber(kFamily2, 7));
    RemovePortNumber(kFamily2);
    FakeUsbSystem fake;
    fake.interfaces = {{kFamily2}};
    CUsbPrinterPort port(fake);
    MessageBoxAnswerer boxes;
    EXPECT_EQ(port.FindUsbPort("USB:"), 1);
    EXPECT_STREQ(port.PortName(), "");
    const auto shown = boxes.Boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "RegQueryValueEx");
    EXPECT_EQ(shown[0].text, "Fail to Read USB Port Number");
    MustEndWithin(5000, [&] { port.CloseUsbPort(); });
}

TEST(UsbPortNumber, MissingKeyKeepsTheEarlierNameSilently)
{
    ASSERT_TRUE(SetPortNumber(kFamily, 12));
    // Clears a key that may be left in the registry, so that the second search really finds none.
    RemoveDeviceParametersKey(kNoKey);
    FakeUsbSystem fake;
    fake.interfaces = {{kFamily}};
    CUsbPrinterPort port(fake);
    MessageBoxAnswerer boxes;
    ASSERT_EQ(port.FindUsbPort("USB:"), 1);
    MustEndWithin(5000, [&] { port.CloseUsbPort(); });
    // The same port object searches again with another device. Its name from the first search
    // survives the close, and the missing key does not overwrite it, so USB012 remains.
    fake.interfaces = {{kNoKey}};
    EXPECT_EQ(port.FindUsbPort("USB:"), 1);
    EXPECT_STREQ(port.PortName(), "USB012");
    EXPECT_THAT(boxes.Boxes(), IsEmpty());
    MustEndWithin(5000, [&] { port.CloseUsbPort(); });
}

// The close after a search sends exactly one zero byte, unloads the library, purges and closes
// the device; a second close and a close of an idle object do nothing at all.
TEST(UsbClose, OneZeroByteThenNothing)
{
    FakeUsbSystem fake;
    fake.interfaces = {{kFamily}};
    // This object has not searched, so its close must not make a single system call.
    CUsbPrinterPort idle(fake);
    MustEndWithin(5000, [&] { idle.CloseUsbPort(); });
    EXPECT_THAT(fake.Calls(), IsEmpty());

    CUsbPrinterPort port(fake);
    MessageBoxAnswerer boxes;
    ASSERT_EQ(port.FindUsbPort("USB:"), 1);
    // Marks the end of the search's calls, so that the comparison below covers the close alone.
    const size_t before = fake.Calls().size();
    MustEndWithin(5000, [&] { port.CloseUsbPort(); });
    auto calls = fake.Calls();
    // The order matters: the zero byte needs the device still open, and the purge must precede
    // CloseHandle. 15 is the sum of the four PurgeComm flags (1 + 2 + 4 + 8): abort and clear, for
    // both output and input.
    EXPECT_THAT(std::vector<std::string>(calls.begin() + before, calls.end()),
                ElementsAre("WriteFile", "FreeLibrary", "PurgeComm 15", "CloseHandle"));
    ASSERT_EQ(fake.Writes().size(), 1u);
    // Built with a count because a string made from the literal "\0" would be empty.
    EXPECT_EQ(fake.Writes()[0].bytes, std::string(1, '\0'));
    EXPECT_EQ(port.Connected(), 0);
    EXPECT_EQ(port.Online(), 1);
    EXPECT_EQ(fake.OpenHandles(), 0);

    MustEndWithin(5000, [&] { port.CloseUsbPort(); });
    // calls is a copy taken before the second close, so equal sizes mean that close added nothing.
    EXPECT_EQ(fake.Calls().size(), calls.size());
}

}  // namespace
