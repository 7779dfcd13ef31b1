// The printer list's driver pass against a spooler double (refusals the real spooler cannot be
// made to give), and the reading of names out of memory.
#include "printer_records.h"
#include <gtest/gtest.h>
#include <cstring>
#include <map>

using Names = std::vector<std::string>;

namespace {

// A spooler that knows some printers; each can refuse to open or to give its record.
class CFakeRecords : public IPrinterRecordCalls {
public:
    // Both flags default to true, so a table row such as {"Till", {"ORVEN Velor #5"}} is a printer
    // that opens and gives its record.
    struct Printer {
        std::string driver;
        bool opens = true;
        bool givesRecord = true;
    };
    // Keyed by printer name; a name absent here behaves as a printer the spooler does not know.
    std::map<std::string, Printer> printers;
    int open = 0;     // handles open now
    int opened = 0;   // handles opened in all

    // The handle is the running count of successful opens, so the first is 1 and no value is
    // handed out twice by one double. A refused open changes neither counter and leaves *printer
    // unset.
    BOOL OpenPrinterA(LPSTR name, LPHANDLE printer, LPPRINTER_DEFAULTSA defaults) override
    {
        EXPECT_EQ(defaults, nullptr);
        auto it = printers.find(name);
        if (it == printers.end() || !it->second.opens) return FALSE;
        m_handles[(HANDLE)(INT_PTR)(++opened)] = it->first;
        *printer = (HANDLE)(INT_PTR)opened;
        ++open;
        return TRUE;
    }
    // Imitates the two-step call of the real function: a null or short buffer fails with the size
    // in *needed, and a second call with that size is filled. An unopened or closed handle makes
    // m_handles.at throw.
    BOOL GetPrinterA(HANDLE printer, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed) override
    {
        EXPECT_EQ(level, 2u);
        const std::string& name = m_handles.at(printer);
        const Printer& p = printers.at(name);
        // This refusal differs from the short-buffer one: *needed is 0, so the caller gets no size
        // to allocate and must still close the handle.
        if (!p.givesRecord) {
            *needed = 0;
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        // The two names follow the fixed record in the same buffer, each with its NUL. "Till" on
        // "ORVEN Velor #5" needs 5 + 15 = 20 bytes beyond the record.
        const DWORD total = (DWORD)(sizeof(PRINTER_INFO_2A) + name.size() + 1 + p.driver.size() + 1);
        *needed = total;
        if (buffer == nullptr || size < total) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return FALSE;
        }
        // Zeroing first leaves the record's other pointers null, as just the printer and driver
        // names are filled in below.
        std::memset(buffer, 0, size);
        auto* info = reinterpret_cast<PRINTER_INFO_2A*>(buffer);
        char* text = reinterpret_cast<char*>(buffer + sizeof(PRINTER_INFO_2A));
        std::memcpy(text, name.c_str(), name.size() + 1);
        // The name pointers lead into the caller's buffer, so they are valid no longer than that
        // buffer is.
        info->pPrinterName = text;
        text += name.size() + 1;
        std::memcpy(text, p.driver.c_str(), p.driver.size() + 1);
        info->pDriverName = text;
        return TRUE;
    }
    BOOL ClosePrinter(HANDLE printer) override
    {
        // erase returns 0 for a handle closed twice or not given out here, which fails the test at
        // the faulty close.
        EXPECT_EQ(m_handles.erase(printer), 1u) << "closed a handle that is not open";
        --open;
        return TRUE;
    }

private:
    // Holds the handles open at the moment, each with the name of its printer.
    std::map<HANDLE, std::string> m_handles;
};

} // namespace

// The match is on the driver name's start, blank included: "ORVEN Velor " with nothing after it
// passes, while "ORVEN Velor", lower case, a leading blank and another ORVEN model do not.
TEST(DriverPass, FamilyPrefixWithItsBlankInExactCase)
{
    CFakeRecords spooler;
    spooler.printers = {
        {"Till", {"ORVEN Velor #5"}},        {"NoBlank", {"ORVEN Velor"}},      {"Small", {"orven velor #5"}},
        {"Office", {"Office Laser"}},        {"JustPrefix", {"ORVEN Velor "}},  {"Model", {"ORVEN KRM520"}},
        {"Leading", {" ORVEN Velor #1"}},
    };
    const Names installed = {"Office", "Till", "NoBlank", "Small", "JustPrefix", "Model", "Leading"};
    EXPECT_EQ(FamilyPrintersByDriver(installed, spooler), (Names{"Till", "JustPrefix"}));
    EXPECT_EQ(spooler.open, 0) << "every handle the pass opened is closed";
    // Seven opens for seven installed names: each printer is asked once, whatever its own name
    // looks like.
    EXPECT_EQ(spooler.opened, 7);
}

// Three ways to fail come before the good printer: Shut refuses to open, Gone is unknown to the
// spooler, and Mute opens but gives no record. The pass has to go on to Till after each.
TEST(DriverPass, PrinterWhoseRecordCannotBeReadIsSkipped)
{
    CFakeRecords spooler;
    spooler.printers = {
        {"Shut", {"ORVEN Velor #1", false, true}},
        {"Mute", {"ORVEN Velor #2", true, false}},
        {"Till", {"ORVEN Velor #3"}},
    };
    EXPECT_EQ(FamilyPrintersByDriver({"Shut", "Gone", "Mute", "Till"}, spooler), (Names{"Till"}));
    EXPECT_EQ(spooler.open, 0) << "the handle of the printer whose record failed is closed too";
}

// The Velor printers match by name and by driver, so the driver pass would list them again if it
// did not leave out those already found. "ORVEN KRM640" has a foreign driver and gets in by name
// alone; Till gets in by driver and comes last.
TEST(FlarixPrinterChoice, NamePassesThenDriverPassEachPrinterOnce)
{
    CFakeRecords spooler;
    spooler.printers = {
        {"ORVEN Velor #12", {"ORVEN Velor #12"}}, {"Office", {"Office Laser"}},
        {"ORVEN Velor #3", {"ORVEN Velor #3"}},   {"Till", {"ORVEN Velor #5"}},
        {"ORVEN KRM640", {"Generic"}},
    };
    const PrinterChoice choice =
        FlarixPrinterChoice({"ORVEN Velor #12", "Office", "Till", "ORVEN Velor #3", "ORVEN KRM640"}, spooler);
    EXPECT_EQ(choice.names, (Names{"ORVEN KRM640", "ORVEN Velor #3", "ORVEN Velor #12", "Till"}));
    EXPECT_EQ(choice.selected, 0);
}

// One match by driver is enough to keep Office and Label off the list.
TEST(FlarixPrinterChoice, DriverPassAloneCountsAsFamily)
{
    CFakeRecords spooler;
    spooler.printers = {{"Office", {"Office Laser"}}, {"Till", {"ORVEN Velor #5"}}, {"Label", {"Label"}}};
    const PrinterChoice choice = FlarixPrinterChoice({"Office", "Till", "Label"}, spooler);
    EXPECT_EQ(choice.names, (Names{"Till"}));
    EXPECT_EQ(choice.selected, 0);
}

// Mute has a family driver, but its record cannot be read, so it does not count as family and the
// full list is given. The selected index is the last, 3 - 1 = 2; an empty list gives -1.
TEST(FlarixPrinterChoice, NoFamilyPrinterListsEveryPrinterWithTheLastSelected)
{
    CFakeRecords spooler;
    spooler.printers = {{"Office", {"Office Laser"}}, {"Label", {"Label"}}, {"Mute", {"ORVEN Velor #2", true, false}}};
    const PrinterChoice choice = FlarixPrinterChoice({"Office", "Mute", "Label"}, spooler);
    EXPECT_EQ(choice.names, (Names{"Office", "Mute", "Label"}));
    EXPECT_EQ(choice.selected, 2);

    const PrinterChoice none = FlarixPrinterChoice({}, spooler);
    EXPECT_TRUE(none.names.empty());
    EXPECT_EQ(none.selected, -1);
}

// Two pages, the second one unreadable; text is placed right before the unreadable page.
class CGuardedPage {
public:
    CGuardedPage()
    {
        SYSTEM_INFO si;
        GetSystemInfo(&si);
        // Protection applies to whole pages, so the border between readable and unreadable must
        // lie on a multiple of the system's page size.
        m_page = si.dwPageSize;
        m_base = (char*)VirtualAlloc(nullptr, 2 * m_page, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        // VirtualProtect fails without a place to store the previous protection, even though the
        // value is not used.
        DWORD old;
        VirtualProtect(m_base + m_page, m_page, PAGE_NOACCESS, &old);
    }
    // MEM_RELEASE requires the size 0 and the base address of the reservation; it frees both pages
    // together.
    ~CGuardedPage() { VirtualFree(m_base, 0, MEM_RELEASE); }
    // Writes bytes so that they end exactly at the unreadable page; returns where they start.
    char* PlaceAtEnd(const std::string& bytes)
    {
        // "Till" without its NUL starts 4 bytes before the border, so reading a fifth byte faults.
        // The bytes must fit in one page, or the copy would start before the allocation.
        char* start = m_base + m_page - bytes.size();
        std::memcpy(start, bytes.data(), bytes.size());
        return start;
    }
    char* Unreadable() const { return m_base + m_page; }

private:
    DWORD m_page = 0;
    char* m_base = nullptr;
};

// A limit of 0 or below and a null pointer give an empty string. The limit counts characters, so 5
// cuts the text to "ORVEN".
TEST(StringFromPointer, ReadsUpToTheNulOrTheLimitAndRefusesUnreadableMemory)
{
    const char text[] = "ORVEN Velor #5";
    EXPECT_EQ(StringFromPointer((INT_PTR)text, 255), "ORVEN Velor #5");
    EXPECT_EQ(StringFromPointer((INT_PTR)text, 5), "ORVEN");
    EXPECT_EQ(StringFromPointer((INT_PTR)text, 0), "");
    EXPECT_EQ(StringFromPointer((INT_PTR)text, -1), "");
    EXPECT_EQ(StringFromPointer(0, 255), "");

    CGuardedPage page;
    EXPECT_EQ(StringFromPointer((INT_PTR)page.Unreadable(), 255), "");
    // A text that runs into unreadable memory before its NUL and before the limit.
    char* unterminated = page.PlaceAtEnd("Till");
    // The four readable characters are not returned as a partial result: hitting unreadable memory
    // makes the whole text empty.
    EXPECT_EQ(StringFromPointer((INT_PTR)unterminated, 255), "");
    // The same bytes within the limit are readable.
    EXPECT_EQ(StringFromPointer((INT_PTR)unterminated, 4), "Till");
    // A NUL right before the unreadable page ends the text.
    char* terminated = page.PlaceAtEnd(std::string("Till", 5));
    EXPECT_EQ(StringFromPointer((INT_PTR)terminated, 255), "Till");
}
