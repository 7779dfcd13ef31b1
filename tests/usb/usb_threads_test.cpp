// The status reader and the reconnect worker of CUsbPrinterPort, and that both always end.
#include "usb_port.h"
#include "bounded.h"
#include "fake_usb_system.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <mutex>
#include <vector>

namespace {

const std::string kFamily = "\\\\?\\usb#vid_0525&pid_a700#5&2f4b1c&0&1#{28d78fad-5a12-11d1-ae5b-0000f803a8c2}";
const DWORD kBound = 10000;

// Keeps a handle of every thread other than the test's own that calls the fake system, so a test
// can wait for all of them to end.
class ThreadWatch {
public:
    explicit ThreadWatch(FakeUsbSystem& fake) : m_fake(fake), m_testThread(::GetCurrentThreadId())
    {
        fake.onEvent = [this](const std::string&) { Record(); };
    }
    ~ThreadWatch()
    {
        m_fake.onEvent = nullptr;
        for (HANDLE h : m_threads) ::CloseHandle(h);
    }
    ThreadWatch(const ThreadWatch&) = delete;
    ThreadWatch& operator=(const ThreadWatch&) = delete;
    // True when every recorded thread has ended within ms (and at least one was recorded).
    bool AllEndWithin(DWORD ms)
    {
        std::vector<HANDLE> threads;
        {
            std::lock_guard<std::mutex> hold(m_lock);
            threads = m_threads;
        }
        return !threads.empty() &&
               ::WaitForMultipleObjects((DWORD)threads.size(), threads.data(), TRUE, ms) < WAIT_OBJECT_0 + threads.size();
    }

private:
    void Record()
    {
        DWORD id = ::GetCurrentThreadId();
        if (id == m_testThread) return;
        std::lock_guard<std::mutex> hold(m_lock);
        if (std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end()) return;
        m_ids.push_back(id);
        m_threads.push_back(::OpenThread(SYNCHRONIZE, FALSE, id));
    }
    FakeUsbSystem& m_fake;
    DWORD m_testThread;
    std::mutex m_lock;
    std::vector<DWORD> m_ids;
    std::vector<HANDLE> m_threads;
};

std::string Bytes(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes) s += (char)b;
    return s;
}

struct Flags {
    int f1, f2, f3, f4;
};

struct ReplyCase {
    const char* name;
    std::vector<std::string> replies;
    Flags expected;
};

void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class UsbStatusReplies : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(UsbStatusReplies, SetTheStatusFlags)
{
    const ReplyCase& c = GetParam();
    FakeUsbSystem fake;
    fake.interfaces = {{kFamily}};
    CUsbPrinterPort port(fake);
    MessageBoxAnswerer boxes;
    ASSERT_EQ(port.FindUsbPort("USB:"), 1);
    for (const auto& reply : c.replies) fake.QueueReply(reply);
    ASSERT_TRUE(port.StartStatusReader());
    EXPECT_TRUE(WaitUntil([&] { return !fake.RepliesPending(); }));
    MustEndWithin(kBound, [&] { port.CloseUsbPort(); });
    EXPECT_EQ(port.StatusFlag(1), c.expected.f1);
    EXPECT_EQ(port.StatusFlag(2), c.expected.f2);
    EXPECT_EQ(port.StatusFlag(3), c.expected.f3);
    EXPECT_EQ(port.StatusFlag(4), c.expected.f4);
    EXPECT_EQ(port.IdentificationRequested(), 0);
    EXPECT_EQ(port.SlowReply(), 0);
    EXPECT_EQ(fake.Writes().size(), 1u) << "only the close's zero byte";
}

INSTANTIATE_TEST_SUITE_P(
    Replies, UsbStatusReplies,
    ::testing::Values(
        ReplyCase{"Digit6SetsFlag2", {Bytes({0x15, '0', '6'})}, {0, 1, 0, 0}},
        ReplyCase{"Byte06SetsFlag2", {Bytes({0x15, '0', 0x06})}, {0, 1, 0, 0}},
        ReplyCase{"Digit5SetsFlag3", {Bytes({0x15, '0', '5'})}, {0, 0, 1, 0}},
        ReplyCase{"Byte05SetsFlag3", {Bytes({0x15, '0', 0x05})}, {0, 0, 1, 0}},
        ReplyCase{"Digit7SetsFlag4", {Bytes({0x15, '0', '7'})}, {0, 0, 0, 1}},
        ReplyCase{"Byte07SetsFlag4", {Bytes({0x15, '0', 0x07})}, {0, 0, 0, 1}},
        ReplyCase{"OneSetsFlag1", {Bytes({0x15, '1', 'x'})}, {1, 0, 0, 0}},
        ReplyCase{"Digit0ClearsAllButFlag3",
                  {Bytes({0x15, '1', 0}), Bytes({0x15, '0', '6'}), Bytes({0x15, '0', '7'}), Bytes({0x15, '0', '5'}),
                   Bytes({0x15, '0', '0'})},
                  {0, 0, 1, 0}},
        ReplyCase{"Byte00Clears", {Bytes({0x15, '1', 0}), Bytes({0x15, '0', '6'}), Bytes({0x15, '0', 0})}, {0, 0, 0, 0}},
        ReplyCase{"OtherStateChangesNothing", {Bytes({0x15, '0', '9'}), Bytes({0x15, '2', '6'})}, {0, 0, 0, 0}},
        ReplyCase{"OtherLeadByteIgnored", {Bytes({0x14, '0', '6'}), Bytes({0x14, '1', '1'})}, {0, 0, 0, 0}},
        ReplyCase{"ShortReplyIgnored", {Bytes({0x15, '1'})}, {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// A reply that fills the buffer makes the reader ask for the identification and read again
// without looking at what that second read brought.
TEST(UsbStatusReader, FullBufferAsksForTheIdentification)
{
    FakeUsbSystem fake;
    fake.interfaces = {{kFamily}};
    CUsbPrinterPort port(fake);
    MessageBoxAnswerer boxes;
    ASSERT_EQ(port.FindUsbPort("USB:"), 1);
    fake.QueueReply(std::string(1024, 'x'));
    fake.QueueReply(Bytes({0x15, '1', '1'}));
    ASSERT_TRUE(port.StartStatusReader());
    EXPECT_TRUE(WaitUntil([&] { return !fake.RepliesPending(); }));
    MustEndWithin(kBound, [&] { port.CloseUsbPort(); });
    const auto writes = fake.Writes();
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].bytes, Bytes({0x1D, 0x49, 0x31}));
    EXPECT_EQ(port.IdentificationRequested(), 1);
    EXPECT_EQ(port.StatusFlag(1), 0);
}

// Two reads in a row that take 50 ms or more mark the printer as slow to reply.
TEST(UsbStatusReader, TwoSlowReadsInARowMarkSlowReplies)
{
    struct Case {
        std::vector<DWORD> delays;
        int slow;
    };
    const Case cases[] = {
        {{60, 60}, 1}, {{50, 50}, 1}, {{49, 49}, 0}, {{60, 10, 60}, 0}, {{60}, 0}, {{10, 80, 80, 10}, 1},
    };
    for (const Case& c : cases) {
        FakeUsbSystem fake;
        fake.interfaces = {{kFamily}};
        CUsbPrinterPort port(fake);
        MessageBoxAnswerer boxes;
        ASSERT_EQ(port.FindUsbPort("USB:"), 1);
        for (DWORD delay : c.delays) fake.QueueReply("abc", delay);
        ASSERT_TRUE(port.StartStatusReader());
        EXPECT_TRUE(WaitUntil([&] { return !fake.RepliesPending(); }));
        MustEndWithin(kBound, [&] { port.CloseUsbPort(); });
        EXPECT_EQ(port.SlowReply(), c.slow) << ::testing::PrintToString(c.delays);
    }
}

// Reads: at once, pending then done, pending then failed (the errors are cleared again), failed.
TEST(UsbRead, ReadModes)
{
    struct Case {
        FakeUsbSystem::ReadMode mode;
        int result;
        int clears;   // ClearCommError calls
    };
    const Case cases[] = {
        {FakeUsbSystem::ReadMode::Immediate, 5, 1},
        {FakeUsbSystem::ReadMode::Pend, 5, 1},
        {FakeUsbSystem::ReadMode::PendThenFail, 0, 2},
        {FakeUsbSystem::ReadMode::Fail, 0, 2},
    };
    for (const Case& c : cases) {
        FakeUsbSystem fake;
        fake.interfaces = {{kFamily}};
        CUsbPrinterPort port(fake);
        MessageBoxAnswerer boxes;
        char buffer[16] = {};
        EXPECT_EQ(port.ReadPort(buffer, sizeof buffer), 0) << "not connected";
        ASSERT_EQ(port.FindUsbPort("USB:"), 1);
        EXPECT_EQ(port.ReadPort(buffer, sizeof buffer), 0) << "nothing waiting";
        fake.QueueReply("hello");
        fake.readMode = c.mode;
        const int before = fake.Count("ClearCommError");
        EXPECT_EQ(port.ReadPort(buffer, sizeof buffer), c.result);
        EXPECT_EQ(fake.Count("ClearCommError") - before, c.clears);
        if (c.result) {
            EXPECT_EQ(std::string(buffer, 5), "hello");
        }
        MustEndWithin(kBound, [&] { port.CloseUsbPort(); });
    }
}

// Brings the port online: search, close (which sets online), search again.
void SearchOnline(CUsbPrinterPort& port)
{
    ASSERT_EQ(port.FindUsbPort("USB:"), 1);
    MustEndWithin(kBound, [&] { port.CloseUsbPort(); });
    ASSERT_EQ(port.FindUsbPort("USB:"), 1);
    ASSERT_EQ(port.Online(), 1);
}

int OverlappedOpens(const FakeUsbSystem& fake)
{
    int n = 0;
    for (const auto& open : fake.Opens()) n += open.flags == FILE_FLAG_OVERLAPPED;
    return n;
}

// A failed write of an online printer closes the device and starts the worker, which reopens it,
// clears the identification request and brings the port online again.
TEST(UsbReconnect, ReopensThePrinterAfterAFailedWrite)
{
    FakeUsbSystem fake;
    fake.interfaces = {{kFamily}};
    CUsbPrinterPort port(fake);
    MessageBoxAnswerer boxes;
    SearchOnline(port);
    fake.QueueReply(std::string(1024, 'x'));
    ASSERT_TRUE(port.StartStatusReader());
    ASSERT_TRUE(WaitUntil([&] { return port.IdentificationRequested() == 1; }));

    const int opensBefore = OverlappedOpens(fake);
    fake.writeMode = FakeUsbSystem::WriteMode::Refuse;
    EXPECT_EQ(port.WritePort("abc", 3), 0);
    fake.writeMode = FakeUsbSystem::WriteMode::Accept;
    EXPECT_TRUE(WaitUntil([&] { return port.Online() == 1 && port.Connected() == 1; }));
    EXPECT_EQ(port.IdentificationRequested(), 0);
    EXPECT_EQ(OverlappedOpens(fake), opensBefore + 1);
    EXPECT_EQ(fake.OpenHandles(), 1);
    EXPECT_EQ(port.WritePort("abc", 3), 1);

    MustEndWithin(kBound, [&] { port.CloseUsbPort(); });
    EXPECT_EQ(fake.OpenHandles(), 0);
    EXPECT_EQ(port.Connected(), 0);
}

// While the printer is away the worker keeps trying (connected 0); when it comes back the worker
// reconnects.
TEST(UsbReconnect, WaitsForThePrinterToComeBack)
{
    FakeUsbSystem fake;
    fake.interfaces = {{kFamily}};
    CUsbPrinterPort port(fake);
    MessageBoxAnswerer boxes;
    SearchOnline(port);
    fake.attached = false;
    fake.writeMode = FakeUsbSystem::WriteMode::Refuse;
    EXPECT_EQ(port.WritePort("abc", 3), 0);
    const int searches = fake.Searches();
    EXPECT_TRUE(WaitUntil([&] { return fake.Searches() >= searches + 3; }));
    EXPECT_EQ(port.Connected(), 0);
    EXPECT_EQ(port.Online(), 0);
    fake.writeMode = FakeUsbSystem::WriteMode::Accept;
    fake.attached = true;
    EXPECT_TRUE(WaitUntil([&] { return port.Online() == 1 && port.Connected() == 1; }));
    MustEndWithin(kBound, [&] { port.CloseUsbPort(); });
    EXPECT_EQ(fake.OpenHandles(), 0);
}

// The close ends a worker that cannot reconnect, and a worker started by the close's own zero
// byte, and a running status reader, with or without a device.
TEST(UsbReconnect, CloseEndsEveryThread)
{
    {
        FakeUsbSystem fake;
        fake.interfaces = {{kFamily}};
        ThreadWatch threads(fake);
        CUsbPrinterPort port(fake);
        MessageBoxAnswerer boxes;
        SearchOnline(port);
        ASSERT_TRUE(port.StartStatusReader());
        fake.attached = false;
        fake.writeMode = FakeUsbSystem::WriteMode::Refuse;
        EXPECT_EQ(port.WritePort("abc", 3), 0);
        EXPECT_TRUE(WaitUntil([&] { return port.Connected() == 0; }));
        // The reconnect worker searches again and again until the close ends it.
        EXPECT_TRUE(WaitUntil([&] { return fake.Searches() >= 2; }));
        MustEndWithin(kBound, [&] { port.CloseUsbPort(); });
        EXPECT_TRUE(threads.AllEndWithin(kBound)) << "no thread left running";
        EXPECT_EQ(fake.OpenHandles(), 0);
    }
    {
        FakeUsbSystem fake;
        fake.interfaces = {{kFamily}};
        CUsbPrinterPort port(fake);
        MessageBoxAnswerer boxes;
        SearchOnline(port);
        fake.writeMode = FakeUsbSystem::WriteMode::Refuse;
        MustEndWithin(kBound, [&] { port.CloseUsbPort(); });
        EXPECT_EQ(fake.OpenHandles(), 0);
        EXPECT_EQ(port.Connected(), 0);
    }
    {
        FakeUsbSystem fake;
        fake.libraryLoads = false;
        CUsbPrinterPort port(fake);
        MessageBoxAnswerer boxes;
        ASSERT_EQ(port.FindUsbPort("USB:"), 1);
        ASSERT_TRUE(port.StartStatusReader());
        EXPECT_FALSE(port.StartStatusReader()) << "one reader at a time";
        MustEndWithin(kBound, [&] { port.CloseUsbPort(); });
    }
}

}  // namespace
