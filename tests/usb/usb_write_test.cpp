// The paced writes of CUsbPrinterPort: pieces, pauses, windows, the pending-write time-out.
#include "usb_port.h"
#include "bounded.h"
#include "fake_usb_system.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

const std::string kFamily = "\\\\?\\usb#vid_0525&pid_a700#5&2f4b1c&0&1#{28d78fad-5a12-11d1-ae5b-0000f803a8c2}";

std::string Pattern(size_t length)
{
    std::string data;
    for (size_t i = 0; i < length; ++i) data += (char)(i * 7 + 1);
    return data;
}

// A port connected to the fake printer, closed at the end (with a bound).
class UsbConnected : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_fake.interfaces = {{kFamily}};
        ASSERT_EQ(m_port.FindUsbPort("USB:"), 1);
        m_start = m_fake.Now();
        m_firstWrite = m_fake.Writes().size();
    }
    void TearDown() override
    {
        m_fake.writeMode = FakeUsbSystem::WriteMode::Accept;
        MustEndWithin(5000, [&] { m_port.CloseUsbPort(); });
        EXPECT_EQ(m_fake.OpenHandles(), 0);
    }
    std::vector<FakeUsbSystem::Write> NewWrites() const
    {
        auto all = m_fake.Writes();
        return std::vector<FakeUsbSystem::Write>(all.begin() + m_firstWrite, all.end());
    }
    int Write(const std::string& data) { return m_port.WritePort(data.data(), (int)data.size()); }

    FakeUsbSystem m_fake;
    MessageBoxAnswerer m_boxes;
    CUsbPrinterPort m_port{m_fake};
    DWORD m_start = 0;
    size_t m_firstWrite = 0;
};

TEST(UsbWrite, NotConnectedFailsAtOnce)
{
    FakeUsbSystem fake;
    CUsbPrinterPort port(fake);
    EXPECT_EQ(port.WritePort("abc", 3), 0);
    EXPECT_EQ(port.WritePortSlow("abc", 3), 0);
    EXPECT_EQ(fake.Count("WriteFile"), 0);
}

TEST_F(UsbConnected, NothingToWriteSucceeds)
{
    EXPECT_EQ(m_port.WritePort("abc", 0), 1);
    EXPECT_EQ(m_port.WritePort("abc", -5), 1);
    EXPECT_EQ(m_port.WritePortSlow("abc", 0), 1);
    EXPECT_TRUE(NewWrites().empty());
}

TEST_F(UsbConnected, PiecesOf64With10MsBetween)
{
    const std::string data = Pattern(130);
    EXPECT_EQ(Write(data), 1);
    const auto writes = NewWrites();
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[0].bytes, data.substr(0, 64));
    EXPECT_EQ(writes[1].bytes, data.substr(64, 64));
    EXPECT_EQ(writes[2].bytes, data.substr(128, 2));
    EXPECT_EQ(writes[1].time - writes[0].time, 10u);
    EXPECT_EQ(writes[2].time - writes[1].time, 10u);
    EXPECT_EQ(m_fake.Now() - m_start, 20u) << "no pause after the last piece";
}

TEST_F(UsbConnected, SlowWriteUsesPiecesOf1024AndPausesAfterTheWindow)
{
    const std::string data = Pattern(2500);
    EXPECT_EQ(m_port.WritePortSlow(data.data(), (int)data.size()), 1);
    const auto writes = NewWrites();
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[0].bytes + writes[1].bytes + writes[2].bytes, data);
    EXPECT_EQ(writes[2].bytes.size(), 452u);
    EXPECT_THAT(m_fake.Sleeps(), ElementsAre(10, 10, 1000));
}

// A printer that takes 150 ms per piece: the bytes span several 500 ms windows and still go out
// once each, in order.
TEST_F(UsbConnected, SlowPrinterSpansWindowsWithoutLosingBytes)
{
    m_fake.writeMode = FakeUsbSystem::WriteMode::Pend;
    m_fake.pendMs = 150;
    const std::string data = Pattern(700);
    EXPECT_EQ(Write(data), 1);
    std::string sent;
    for (const auto& w : NewWrites()) sent += w.bytes;
    EXPECT_EQ(sent, data);
    EXPECT_GE(m_fake.Now() - m_start, 1500u) << "eleven pieces at 150 ms each";
    EXPECT_EQ(m_fake.Count("CancelIo"), 0);
}

// A write that stays pending is cancelled after 500 ms; the cancelled write is waited for before
// its record goes, and the call fails once its window has run out.
TEST_F(UsbConnected, PendingWriteIsCancelledAfter500Ms)
{
    m_fake.writeMode = FakeUsbSystem::WriteMode::PendForever;
    EXPECT_EQ(Write(Pattern(10)), 0);
    EXPECT_EQ(NewWrites().size(), 1u);
    const auto calls = m_fake.Calls();
    auto cancel = std::find(calls.begin(), calls.end(), "CancelIo");
    ASSERT_NE(cancel, calls.end());
    ASSERT_NE(cancel + 1, calls.end());
    EXPECT_EQ(*(cancel + 1), "GetOverlappedResult wait");
    EXPECT_EQ(m_fake.Count("CancelIo"), 1);
    EXPECT_EQ(m_fake.Count("hang"), 0);
    const DWORD elapsed = m_fake.Now() - m_start;
    EXPECT_GT(elapsed, 500u);
    EXPECT_LE(elapsed, 520u);
}

TEST_F(UsbConnected, PendingWriteWithinTheTimeOutSucceeds)
{
    m_fake.writeMode = FakeUsbSystem::WriteMode::Pend;
    m_fake.pendMs = 490;
    EXPECT_EQ(Write(Pattern(10)), 1);
    EXPECT_EQ(m_fake.Count("CancelIo"), 0);
}

// A refusing printer is tried again every 10 ms until the window ends; while the object is not
// online no reconnect worker starts and the device stays open.
TEST_F(UsbConnected, RefusedWriteRetriesWithinItsWindowAndFails)
{
    m_fake.writeMode = FakeUsbSystem::WriteMode::Refuse;
    const std::string data = Pattern(20);
    EXPECT_EQ(Write(data), 0);
    const auto writes = NewWrites();
    EXPECT_EQ(writes.size(), 50u);
    for (const auto& w : writes) {
        EXPECT_EQ(w.bytes, data);
        EXPECT_LT(w.time - m_start, 500u);
    }
    EXPECT_EQ(m_port.Online(), 0);
    EXPECT_EQ(m_fake.OpenHandles(), 1);
}

}  // namespace
