// The debugger output log.
#include "debug_output.h"
#include <windows.h>
#include <mutex>

namespace {

// Collects debugger strings in one process-wide list, filled by an exception handler that is
// installed while a log object exists. The handler receives no object pointer, so the state is
// global and only one log may exist at a time.
std::mutex g_lock;
std::vector<std::string> g_lines;
PVOID g_handler = nullptr;

LONG CALLBACK Watch(EXCEPTION_POINTERS* info)
{
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    if (record->ExceptionCode == DBG_PRINTEXCEPTION_C && record->NumberParameters >= 2) {
        std::lock_guard<std::mutex> hold(g_lock);
        // Parameter 0 is the length and parameter 1 the address of the text, which is copied here.
        g_lines.emplace_back(reinterpret_cast<const char*>(record->ExceptionInformation[1]));
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

DebugOutputLog::DebugOutputLog()
{
    std::lock_guard<std::mutex> hold(g_lock);
    g_lines.clear();
    g_handler = AddVectoredExceptionHandler(1, Watch);
}

DebugOutputLog::~DebugOutputLog()
{
    RemoveVectoredExceptionHandler(g_handler);
}

std::vector<std::string> DebugOutputLog::Lines() const
{
    std::lock_guard<std::mutex> hold(g_lock);
    return g_lines;
}
