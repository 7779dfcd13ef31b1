// The RAW job through the Windows spooler.
#include "raw_printer.h"
#include "core/device_status.h"
#include <windows.h>
#include <winspool.h>
#include <algorithm>

namespace flarix {
namespace {

// Sends a block of bytes to a Windows printer as one spooler job. CSpoolerRawPrinter runs the
// sequence of open, start, write in pieces, end and close, and gives each failing step before the
// close its own status. It reaches the spooler through ISpoolerApi, whose Win32 form only passes
// the calls on and turns their results into bool. The real objects are statics made on first use.
class CWin32SpoolerApi : public ISpoolerApi {
public:
    bool Open(const std::string& printerName, void** printer) override
    {
        HANDLE h = nullptr;
        const BOOL ok = ::OpenPrinterA(const_cast<LPSTR>(printerName.c_str()), &h, nullptr);
        *printer = ok ? h : nullptr;
        return ok != FALSE;
    }
    bool StartRawDoc(void* printer, const std::string& documentName) override
    {
        DOC_INFO_1A doc = {};
        doc.pDocName = const_cast<LPSTR>(documentName.c_str());
        doc.pOutputFile = nullptr;
        // With this data type the spooler passes the bytes on without rendering them, which
        // printer commands need.
        doc.pDatatype = const_cast<LPSTR>("RAW");
        // StartDocPrinter returns a job number, with 0 for failure, not a BOOL.
        return ::StartDocPrinterA(printer, 1, reinterpret_cast<LPBYTE>(&doc)) != 0;
    }
    bool Write(void* printer, const uint8_t* data, uint32_t size, uint32_t* written) override
    {
        DWORD done = 0;
        const BOOL ok = ::WritePrinter(printer, const_cast<uint8_t*>(data), size, &done);
        *written = done;
        return ok != FALSE;
    }
    bool EndDoc(void* printer) override { return ::EndDocPrinter(printer) != FALSE; }
    bool Abort(void* printer) override { return ::AbortPrinter(printer) != FALSE; }
    bool Close(void* printer) override { return ::ClosePrinter(printer) != FALSE; }
};

constexpr uint32_t kWritePiece = 64 * 1024;

// Closes the open printer when the job ends, whatever the road.
class CPrinterGuard {
public:
    CPrinterGuard(ISpoolerApi& api, void* printer) : m_api(api), m_printer(printer) {}
    ~CPrinterGuard() { m_api.Close(m_printer); }
    // A copy would close the same printer twice.
    CPrinterGuard(const CPrinterGuard&) = delete;
    CPrinterGuard& operator=(const CPrinterGuard&) = delete;

private:
    ISpoolerApi& m_api;
    void* m_printer;
};

} // namespace

ISpoolerApi& RealSpoolerApi()
{
    static CWin32SpoolerApi api;
    return api;
}

IRawPrinter& DefaultRawPrinter()
{
    // The constructor's default argument calls RealSpoolerApi, so the API object is complete
    // before this one and is destroyed after it.
    static CSpoolerRawPrinter printer;
    return printer;
}

int32_t CSpoolerRawPrinter::SendRawJob(const std::string& printerName, const std::string& documentName,
                                       const std::vector<uint8_t>& bytes)
{
    if (printerName.empty()) return kStatusOpenFailed;
    void* printer = nullptr;
    if (!m_api.Open(printerName, &printer)) return kStatusOpenFailed;
    // Made only once the printer is open, so a failed Open is not followed by a Close.
    CPrinterGuard guard(m_api, printer);
    if (!m_api.StartRawDoc(printer, documentName)) return kStatusStartFailed;
    for (size_t done = 0; done < bytes.size();) {
        // A job of 150,000 bytes goes out as pieces of 65,536, 65,536 and 18,928. With no bytes
        // the loop is skipped and an empty document is started and ended.
        const uint32_t piece = (uint32_t)std::min<size_t>(kWritePiece, bytes.size() - done);
        uint32_t written = 0;
        // A short write counts as a failure even when the call itself reports success.
        if (!m_api.Write(printer, bytes.data() + done, piece, &written) || written != piece) {
            // Comes before the guard closes the printer, so that the incomplete job is dropped
            // instead of printed.
            m_api.Abort(printer);
            return kStatusWriteFailed;
        }
        done += piece;
    }
    if (!m_api.EndDoc(printer)) return kStatusEndFailed;
    return kStatusSuccess;
}

} // namespace flarix
