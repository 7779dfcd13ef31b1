// A printer for the control's tests: records every RAW job and answers with a set status.
#pragma once
#include "win/raw_printer.h"
#include <string>
#include <vector>

namespace flarix_test {

class CRecordingPrinter : public flarix::IRawPrinter {
public:
    struct Job {
        std::string printer;
        std::string document;
        std::vector<uint8_t> bytes;
    };

    int32_t SendRawJob(const std::string& printerName, const std::string& documentName,
                       const std::vector<uint8_t>& bytes) override
    {
        jobs.push_back({printerName, documentName, bytes});
        return status;
    }

    std::vector<Job> jobs;
    int32_t status = 0;
};

} // namespace flarix_test
