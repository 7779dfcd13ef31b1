// Collects the texts that this process writes to the debugger output (OutputDebugString) while
// the log exists, by watching the exception through which the system passes them to a debugger.
#pragma once
#include <string>
#include <vector>

class DebugOutputLog {
public:
    DebugOutputLog();
    ~DebugOutputLog();
    DebugOutputLog(const DebugOutputLog&) = delete;
    DebugOutputLog& operator=(const DebugOutputLog&) = delete;

    std::vector<std::string> Lines() const;
};
