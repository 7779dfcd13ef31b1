// The Standard TCP/IP port: its values in the registry, the messages of failed writes, and the
// service commands run through a recording stand-in for the command processor.
#include "box_answerer.h"
#include "deploy_support.h"
#include "e2e.h"
#include "tcpip_port.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks the TCP/IP port set-up from both ends: the registry values it writes and the service
// commands it starts. The fixture points COMSPEC at a recorder program and names its log file;
// each run of the recorder adds a line that Runs() parses back. Registry writes go through the
// fixture's calls pointer, which a test redirects to a recording or failing subclass before
// SetUpPort. TearDown destroys only the window, so environment variables, current folder, log and
// keys outlast a test, and the tests rely on not sharing them.
const char kLog[] = "C:\\recorder.log";
// Ends in a backslash so that a port name can be appended directly.
const char kPorts[] = "SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports\\";

// Converts unit by unit, which is right for ASCII only; a path with other characters would come
// out garbled.
std::string Narrow(const std::wstring& w)
{
    return std::string(w.begin(), w.end());
}

std::string Recorder()
{
    return Narrow(e2e::BinDir()) + "\\shell_recorder.exe";
}

// One run of the recording command processor.
struct CommandRun {
    // The fields follow the order in which the recorder writes them. showFlag holds the
    // STARTF_USESHOWWINDOW bit, and show means something only when that bit is set.
    std::string program, commandLine;
    unsigned showFlag = 0, show = 99;
};

// Gives the runs in the order they were logged. If nothing ran, ReadText returns "<missing>", a
// line without tabs, and std::stoul throws on the empty flag. Tests that expect no run therefore
// compare the log text itself.
std::vector<CommandRun> Runs()
{
    std::vector<CommandRun> runs;
    std::istringstream lines(ReadText(kLog));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        CommandRun r;
        std::string flag, show;
        std::getline(fields, r.program, '\t');
        std::getline(fields, r.commandLine, '\t');
        std::getline(fields, flag, '\t');
        std::getline(fields, show, '\t');
        r.showFlag = (unsigned)std::stoul(flag);
        r.show = (unsigned)std::stoul(show);
        runs.push_back(r);
    }
    return runs;
}

std::vector<std::string> CommandLines()
{
    std::vector<std::string> out;
    for (const CommandRun& r : Runs()) out.push_back(r.commandLine);
    return out;
}

// Gives the value's four bytes in memory order, low byte first: 9100 is 0x238C and becomes 8C 23
// 00 00. The explicit length keeps the zero bytes, without which Dword(0) would be an empty
// string.
std::string Dword(DWORD v)
{
    return std::string(reinterpret_cast<const char*>(&v), 4);
}

class TcpIpPort : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetEnvironmentVariableA("COMSPEC", Recorder().c_str());
        SetEnvironmentVariableA("VELOR_RECORDER_LOG", kLog);
        // A real window, though not visible, so that message boxes can be owned by it and the
        // owner compared.
        owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override { DestroyWindow(owner); }

    // The install sequence's TCP/IP step for an address.
    void SetUpPort(const char* address)
    {
        char ip[32] = {};
        // Copies at most 31 characters and always terminates, so a longer address would be cut.
        lstrcpynA(ip, address, sizeof ip);
        SetUpTcpIpPort(owner, ip, portName, ipText, regPath, *calls);
    }

    HWND owner = nullptr;
    char portName[32] = {}, ipText[32] = {}, regPath[1024] = {};
    Win32SystemCalls realCalls;
    // Not owned. Tests point it at an object local to the test body, which is gone by the time
    // TearDown runs, so TearDown must not use it.
    SystemCalls* calls = &realCalls;
};

// Fails the writes of the named values with ERROR_ACCESS_DENIED; the others are written.
class FailingRegistry : public Win32SystemCalls {
public:
    explicit FailingRegistry(std::set<std::string> names) : m_names(std::move(names)) {}
    LONG RegSetValueEx(HKEY key, const char* name, DWORD type, const BYTE* data, DWORD size) override
    {
        // Returns before the base call, so the value stays absent from the registry. The name must
        // not be null, because the lookup builds a std::string from it.
        if (m_names.count(name)) return ERROR_ACCESS_DENIED;
        return Win32SystemCalls::RegSetValueEx(key, name, type, data, size);
    }

private:
    std::set<std::string> m_names;
};

// One registry write as the port's configuration made it.
struct Write {
    std::string name;
    DWORD type;
    std::string data;
    // Needed by EXPECT_EQ on vectors of Write; the order of the writes counts as well as their
    // content.
    bool operator==(const Write& o) const { return name == o.name && type == o.type && data == o.data; }
};

std::ostream& operator<<(std::ostream& os, const Write& w)
{
    return os << w.name << " type " << w.type << " " << w.data.size() << " bytes";
}

// Records every write and passes it on to the registry.
class RecordingRegistry : public Win32SystemCalls {
public:
    std::vector<Write> writes;
    LONG RegSetValueEx(HKEY key, const char* name, DWORD type, const BYTE* data, DWORD size) override
    {
        // Recorded before being passed on, so a write that the registry refuses is listed too. The
        // byte count comes from the caller, which shows whether a terminating zero was included.
        writes.push_back({name, type, std::string(reinterpret_cast<const char*>(data), size)});
        return Win32SystemCalls::RegSetValueEx(key, name, type, data, size);
    }
};

// The four service commands as the command processor receives them: the system's net program
// named by its full path.
std::vector<std::string> WithProgram(const std::string& program)
{
    // The program is put in front unquoted, so the comparison holds only while the recorder's path
    // contains no blank; a path with one is quoted by RunShellCommand.
    const std::string net = " /c " + SystemFolder() + "\\net.exe ";
    std::vector<std::string> out;
    // The order is part of the expectation: LPDSVC stops before the spooler and starts after it.
    for (const char* tail : {"stop LPDSVC", "stop spooler", "start spooler", "start LPDSVC"})
        out.push_back(program + net + tail);
    return out;
}

// A folder holding stand-ins named as the system's programs, made the current folder.
void PlantInCurrentFolder(const char* folder, std::initializer_list<const char*> names)
{
    // ASSERT_TRUE works only in functions returning void, and it leaves just this helper; the
    // calling test continues with the failure recorded.
    ASSERT_TRUE(CreateDirectoryA(folder, nullptr));
    for (const char* name : names)
        ASSERT_TRUE(CopyFileA(Recorder().c_str(), (std::string(folder) + "\\" + name).c_str(), FALSE)) << name;
    ASSERT_TRUE(SetCurrentDirectoryA(folder));
}

}  // namespace

TEST_F(TcpIpPort, WritesThePortValuesWithTheirTypesAndByteCounts)
{
    RecordingRegistry recording;
    calls = &recording;
    BoxAnswerer answerer;
    SetUpPort("10.0.0.7");
    EXPECT_TRUE(answerer.Boxes().empty());
    EXPECT_STREQ("IP_10.0.0.7", portName);
    EXPECT_STREQ("10.0.0.7", ipText);
    const std::string key = std::string(kPorts) + "IP_10.0.0.7";
    EXPECT_EQ(key, regPath);

    // The writes: names in order, types, and the exact bytes (strings without a terminating zero).
    const std::vector<Write> expected = {
        {"PortNumber", REG_DWORD, Dword(9100)}, {"Protocol", REG_DWORD, Dword(1)},
        {"SNMP Enabled", REG_DWORD, Dword(0)},  {"SNMP Index", REG_DWORD, Dword(1)},
        {"Version", REG_DWORD, Dword(1)},       {"HostName", REG_SZ, ""},
        {"HWAddress", REG_SZ, ""},              {"IPAddress", REG_SZ, "10.0.0.7"},
        {"SNMP Community", REG_SZ, "kelmor"},
    };
    EXPECT_EQ(expected, recording.writes);

    // What the registry holds. Storing a single-byte string, the system terminates it with a zero.
    for (const Write& w : expected) {
        SCOPED_TRACE(w.name);
        RegValue got;
        ASSERT_TRUE(ReadRegValue(HKEY_LOCAL_MACHINE, key, w.name, got));
        EXPECT_EQ(w.type, got.type);
        if (w.type == REG_SZ && !w.data.empty())
            EXPECT_EQ(w.data + '\0', got.data);
        else
            EXPECT_EQ(w.data, got.data);
    }
}

TEST_F(TcpIpPort, RestartsTheServicesHiddenAndInOrder)
{
    SetUpPort("192.168.0.192");
    std::vector<CommandRun> runs = Runs();
    // Compares the whole list, so a missing, extra or reordered command fails. It also guarantees
    // that the loop below has runs to look at.
    EXPECT_EQ(WithProgram(Recorder()), CommandLines());
    for (const CommandRun& r : runs) {
        EXPECT_EQ((unsigned)STARTF_USESHOWWINDOW, r.showFlag);
        EXPECT_EQ((unsigned)SW_HIDE, r.show);
    }
}

TEST_F(TcpIpPort, EmptyAddressGivesThePortIP_WithAnEmptyAddressValue)
{
    SetUpPort("");
    EXPECT_STREQ("IP_", portName);
    RegValue address;
    ASSERT_TRUE(ReadRegValue(HKEY_LOCAL_MACHINE, std::string(kPorts) + "IP_", "IPAddress", address));
    EXPECT_EQ((DWORD)REG_SZ, address.type);
    EXPECT_EQ("", address.data);
}

TEST_F(TcpIpPort, EveryFailedWriteIsReportedAndTheServicesStillRestart)
{
    FailingRegistry failing({"PortNumber", "Protocol", "SNMP Enabled", "SNMP Index", "Version", "HostName",
                             "HWAddress", "IPAddress", "SNMP Community"});
    // Must be set before SetUpPort, which hands the pointer on at the moment of the call.
    calls = &failing;
    BoxAnswerer answerer;
    SetUpPort("10.0.0.7");
    std::vector<ShownBox> boxes = answerer.Boxes();

    const char* const texts[] = {"Fail to Write Protocol", "Fail to Read SNMP Enabled", "Fail to Write SNMP Index",
                                 "Fail to Write Version", "Fail to Write HostName", "Fail to Write HWAddress",
                                 "Fail to Write IPAddress", "Fail to Write SNMP Community"};
    // Nine refused values give nine boxes, and the assertion guards the indexing below. The 5 in
    // the first text is ERROR_ACCESS_DENIED, the code FailingRegistry returns.
    ASSERT_EQ(9u, boxes.size());
    // The first: an application message box with the write's error code.
    EXPECT_EQ("Fail to Write PortNumber GetLastError=5", boxes[0].text);
    EXPECT_EQ(kTestAppTitle, boxes[0].caption);
    EXPECT_TRUE(boxes[0].exclamation);
    // The others: boxes of the owner, captioned "RegQueryValueEx", without an icon.
    for (size_t i = 1; i < boxes.size(); ++i) {
        SCOPED_TRACE(i);
        // texts leaves out the first box, so boxes[1] is matched with texts[0].
        EXPECT_EQ(texts[i - 1], boxes[i].text);
        EXPECT_EQ("RegQueryValueEx", boxes[i].caption);
        EXPECT_EQ(owner, boxes[i].owner);
        EXPECT_FALSE(boxes[i].anyIcon);
    }
    EXPECT_EQ(WithProgram(Recorder()), CommandLines());
}

TEST_F(TcpIpPort, AFailedWriteLeavesTheOtherValuesWritten)
{
    FailingRegistry failing({"Protocol"});
    calls = &failing;
    BoxAnswerer answerer;
    SetUpPort("10.0.0.7");
    std::vector<ShownBox> boxes = answerer.Boxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Fail to Write Protocol", boxes[0].text);

    const std::string key = std::string(kPorts) + "IP_10.0.0.7";
    RegValue v;
    // Absent altogether: the failed write leaves no empty or default value behind.
    EXPECT_FALSE(ReadRegValue(HKEY_LOCAL_MACHINE, key, "Protocol", v));
    for (const char* name : {"PortNumber", "SNMP Enabled", "SNMP Index", "Version", "HostName", "HWAddress",
                             "IPAddress", "SNMP Community"})
        EXPECT_TRUE(ReadRegValue(HKEY_LOCAL_MACHINE, key, name, v)) << name;
}

TEST_F(TcpIpPort, AKeyThatCannotBeOpenedIsSilentAndTheServicesStillRestart)
{
    const std::string key = std::string(kPorts) + "IP_10.9.9.9";
    BoxAnswerer answerer;
    // Called directly, so nothing has created the key. The result is still 1, no box appears, and
    // the key is not created on the way.
    EXPECT_EQ(1, ConfigureTcpIpPort(owner, "10.9.9.9", key.c_str()));
    EXPECT_TRUE(answerer.Boxes().empty());
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, key));
    EXPECT_EQ(WithProgram(Recorder()), CommandLines());
}

TEST_F(TcpIpPort, RunShellCommandReturnsTheExitCodeOrTheStartError)
{
    // Exit code 2 has the same value as ERROR_FILE_NOT_FOUND below, so a caller cannot tell the
    // two apart from the result alone.
    for (DWORD code : {0u, 7u, 2u}) {
        SetEnvironmentVariableA("VELOR_RECORDER_EXIT", std::to_string(code).c_str());
        EXPECT_EQ(code, RunShellCommand("net stop", "LPDSVC"));
    }
    SetEnvironmentVariableA("COMSPEC", "C:\\no such shell.exe");
    EXPECT_EQ((DWORD)ERROR_FILE_NOT_FOUND, RunShellCommand("net stop", "LPDSVC"));
}

TEST_F(TcpIpPort, WithoutAFullCOMSPECTheSystemsOwnCommandProcessorRuns)
{
    // Stand-ins named CMD.EXE and cmd.exe in the current folder would be found first by a search.
    PlantInCurrentFolder("C:\\shell", {"CMD.EXE"});
    SetEnvironmentVariableA("VELOR_RECORDER_EXIT", "77");
    const std::string systemCmd = SystemFolder() + "\\cmd.exe";
    // The cast gives the list a common element type, as nullptr alone would prevent its deduction.
    // The last entry is quoted but still has no folder, so it too falls back to the system's
    // program.
    for (const char* comspec : {(const char*)nullptr, "", "CMD.EXE", "cmd.exe", "\"cmd.exe\" /k"}) {
        SCOPED_TRACE(comspec ? comspec : "(not set)");
        // A null value deletes the variable, which is different from setting it to "".
        SetEnvironmentVariableA("COMSPEC", comspec);
        EXPECT_EQ(systemCmd, CommandProcessorPath());
        // The system's command processor runs the system's net, which knows no LPD service.
        EXPECT_EQ(1u, RunShellCommand("net stop", "LPDSVC"));
    }
    EXPECT_EQ("<missing>", ReadText(kLog)) << "a stand-in of the current folder ran";
}

TEST_F(TcpIpPort, TheServiceCommandsRunTheSystemsNetNotOneOfTheCurrentFolder)
{
    PlantInCurrentFolder("C:\\shell", {"net.exe", "NET.EXE", "net.com", "net.bat"});
    // With COMSPEC unset the real cmd.exe runs. It looks in the current folder before the PATH, so
    // a bare "net" would find one of the planted files; the full path to net.exe avoids that
    // search.
    SetEnvironmentVariableA("COMSPEC", nullptr);
    const std::string key = std::string(kPorts) + "IP_10.9.9.9";
    EXPECT_EQ(1, ConfigureTcpIpPort(owner, "10.9.9.9", key.c_str()));
    EXPECT_EQ("<missing>", ReadText(kLog)) << "a stand-in of the current folder ran";
}

TEST_F(TcpIpPort, AQuotedCOMSPECGivesItsPathAloneAndNoneOfItsArguments)
{
    ASSERT_TRUE(CreateDirectoryA("C:\\shell dir", nullptr));
    ASSERT_TRUE(CopyFileA(Recorder().c_str(), "C:\\shell dir\\cmd.exe", FALSE));
    // The third form lacks the closing quote; the path then extends to the end of the text.
    for (const char* comspec : {"\"C:\\shell dir\\cmd.exe\" /k start C:\\other.exe", "\"C:\\shell dir\\cmd.exe\"",
                                "\"C:\\shell dir\\cmd.exe"}) {
        SCOPED_TRACE(comspec);
        // The recorder appends, so without this the second round would find two runs instead of
        // one.
        DeleteFileA(kLog);
        SetEnvironmentVariableA("COMSPEC", comspec);
        EXPECT_EQ("C:\\shell dir\\cmd.exe", CommandProcessorPath());
        EXPECT_EQ(0u, RunShellCommand("net stop", "LPDSVC"));
        std::vector<CommandRun> runs = Runs();
        ASSERT_EQ(1u, runs.size());
        EXPECT_EQ("C:\\shell dir\\cmd.exe", runs[0].program);
        // The quotes are put back around the path, while "/k start C:\other.exe" from the first
        // form is dropped.
        EXPECT_EQ("\"C:\\shell dir\\cmd.exe\" /c net stop LPDSVC", runs[0].commandLine);
    }
}

TEST_F(TcpIpPort, ACOMSPECWithABlankIsQuotedSoNoOtherProgramRuns)
{
    // Unquoted, "C:\shell dir\cmd.exe /c ..." would start C:\shell.exe.
    ASSERT_TRUE(CreateDirectoryA("C:\\shell dir", nullptr));
    ASSERT_TRUE(CopyFileA(Recorder().c_str(), "C:\\shell dir\\cmd.exe", FALSE));
    // The decoy is a recorder as well, so if it were started the log would show C:\shell.exe as
    // the program.
    ASSERT_TRUE(CopyFileA(Recorder().c_str(), "C:\\shell.exe", FALSE));
    SetEnvironmentVariableA("COMSPEC", "C:\\shell dir\\cmd.exe");
    EXPECT_EQ(0u, RunShellCommand("net stop", "LPDSVC"));
    std::vector<CommandRun> runs = Runs();
    ASSERT_EQ(1u, runs.size());
    EXPECT_EQ("C:\\shell dir\\cmd.exe", runs[0].program);
    EXPECT_EQ("\"C:\\shell dir\\cmd.exe\" /c net stop LPDSVC", runs[0].commandLine);
}

TEST_F(TcpIpPort, ACommandThatDoesNotEndInTimeIsLeftAndReportedAsTimedOut)
{
    // The recorder sleeps for 30000 ms against a limit of 300 ms, so the wait must run out first.
    // The process may outlive the test by the remaining time.
    SetEnvironmentVariableA("VELOR_RECORDER_SLEEP_MS", "30000");
    EXPECT_EQ((DWORD)WAIT_TIMEOUT, RunShellCommand("net stop", "spooler", 300));
}
