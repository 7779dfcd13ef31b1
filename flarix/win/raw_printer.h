// The control's road to the printer: IRawPrinter sends one RAW job to a Windows printer (the seam
// the control's tests fill); CSpoolerRawPrinter is the real one, built on ISpoolerApi, the spooler
// calls one to one (the seam for spooler failures Wine cannot produce).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace flarix {

class IRawPrinter {
public:
    virtual ~IRawPrinter() = default;
    // Sends the bytes unchanged as one job of data type "RAW"; returns 0 or -1 to -4 (DeviceStatus).
    virtual int32_t SendRawJob(const std::string& printerName, const std::string& documentName,
                               const std::vector<uint8_t>& bytes) = 0;
};

class ISpoolerApi {
public:
    virtual ~ISpoolerApi() = default;
    virtual bool Open(const std::string& printerName, void** printer) = 0;
    virtual bool StartRawDoc(void* printer, const std::string& documentName) = 0; // StartDocPrinter, "RAW"
    virtual bool Write(void* printer, const uint8_t* data, uint32_t size, uint32_t* written) = 0;
    virtual bool EndDoc(void* printer) = 0;
    virtual bool Abort(void* printer) = 0;
    virtual bool Close(void* printer) = 0;
};

// The Win32 spooler functions (ANSI).
ISpoolerApi& RealSpoolerApi();

class CSpoolerRawPrinter : public IRawPrinter {
public:
    explicit CSpoolerRawPrinter(ISpoolerApi& api = RealSpoolerApi()) : m_api(api) {}
    // OpenPrinter (-1), StartDocPrinter (-2), WritePrinter in pieces of at most 64 KiB (-3, the job
    // is aborted), EndDocPrinter (-4); the printer is closed on every road. An empty printer name
    // gives -1 without a call (it would open the print server instead of a printer).
    int32_t SendRawJob(const std::string& printerName, const std::string& documentName,
                       const std::vector<uint8_t>& bytes) override;

private:
    ISpoolerApi& m_api;
};

// The process's real spooler printer.
IRawPrinter& DefaultRawPrinter();

} // namespace flarix
