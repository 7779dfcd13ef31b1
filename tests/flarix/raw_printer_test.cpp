// The spooler job of CSpoolerRawPrinter against a scripted spooler: the status of each failing call,
// the calls made on each road (the printer always closed, a failed write aborts the job), and the
// writes in pieces.
#include "core/device_status.h"
#include "win/raw_printer.h"
#include <gtest/gtest.h>

using namespace flarix;

namespace {

// Stands in for the print spooler: it logs each call, keeps the bytes written and fails at the one
// step a test names in failAt. The tests hand it to CSpoolerRawPrinter, send a job and compare the
// returned status, the order of calls and the pieces with what they expect.
class CScriptedSpooler : public ISpoolerApi {
public:
    std::string failAt;       // the call that fails: "Open", "Start", "Write", "Short", "End"
    std::vector<std::string> calls;
    std::vector<uint32_t> pieces;
    std::vector<uint8_t> received;

    bool Open(const std::string&, void** printer) override
    {
        // Logged before the outcome is decided, so a failing call appears in the list as well.
        calls.push_back("Open");
        *printer = this;
        return failAt != "Open";
    }
    bool StartRawDoc(void*, const std::string&) override
    {
        calls.push_back("Start");
        return failAt != "Start";
    }
    bool Write(void*, const uint8_t* data, uint32_t size, uint32_t* written) override
    {
        calls.push_back("Write");
        pieces.push_back(size);
        received.insert(received.end(), data, data + size);
        *written = failAt == "Short" ? size - 1 : size;
        // "Short" still returns true here; only the written count tells, as 2 for a piece of 3
        // bytes.
        return failAt != "Write";
    }
    bool EndDoc(void*) override
    {
        calls.push_back("End");
        return failAt != "End";
    }
    bool Abort(void*) override
    {
        calls.push_back("Abort");
        return true;
    }
    bool Close(void*) override
    {
        calls.push_back("Close");
        return true;
    }
};

using Calls = std::vector<std::string>;

struct RoadCase {
    const char* failAt;
    int32_t status;
    Calls calls;
};

TEST(SpoolerRoad, EachFailingCallGivesItsStatusAndThePrinterIsClosed)
{
    // A failed Open leaves nothing to close. A failed Start needs no Abort, a failed or short
    // Write is followed by Abort in place of End, and a failed End goes straight to Close.
    const RoadCase cases[] = {
                      RoadCase{"", kStatusSuccess, {"Open", "Start", "Write", "End", "Close"}},
                      RoadCase{"Open", kStatusOpenFailed, {"Open"}},
                      RoadCase{"Start", kStatusStartFailed, {"Open", "Start", "Close"}},
                      RoadCase{"Write", kStatusWriteFailed, {"Open", "Start", "Write", "Abort", "Close"}},
                      RoadCase{"Short", kStatusWriteFailed, {"Open", "Start", "Write", "Abort", "Close"}},
                      RoadCase{"End", kStatusEndFailed, {"Open", "Start", "Write", "End", "Close"}}};
    for (const RoadCase& c : cases) {
        SCOPED_TRACE(c.failAt);
        // A new spooler for each case, so its call list starts empty.
        CScriptedSpooler api;
        api.failAt = c.failAt;
        CSpoolerRawPrinter printer(api);
        EXPECT_EQ(printer.SendRawJob("P", "doc", {1, 2, 3}), c.status);
        EXPECT_EQ(api.calls, c.calls);
    }
}

TEST(SpoolerRoad, AnEmptyPrinterNameIsNotOpened)
{
    CScriptedSpooler api;
    CSpoolerRawPrinter printer(api);
    // The same status as a failed Open, though the spooler is not asked at all.
    EXPECT_EQ(printer.SendRawJob("", "doc", {1}), kStatusOpenFailed);
    EXPECT_TRUE(api.calls.empty());
}

TEST(SpoolerRoad, WritesLargeJobsInPiecesOf64KiB)
{
    CScriptedSpooler api;
    CSpoolerRawPrinter printer(api);
    std::vector<uint8_t> job(150 * 1024);
    for (size_t i = 0; i < job.size(); ++i) job[i] = (uint8_t)(i * 31);
    EXPECT_EQ(printer.SendRawJob("P", "doc", job), kStatusSuccess);
    // 150 KiB are 153600 bytes: two pieces of 65536 leave 22528.
    EXPECT_EQ(api.pieces, (std::vector<uint32_t>{65536, 65536, 22528}));
    EXPECT_EQ(api.received, job);
}

} // namespace
