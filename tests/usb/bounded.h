// Bounded waits for the USB tests: work that must end (a close, a thread) is run on its own
// thread and waited for with a limit; when it does not end the test fails and the process ends at
// once, so no test can hang. Also a helper that answers the message boxes the code under test shows.
#pragma once
#include <windows.h>
#include <gtest/gtest.h>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Runs work and waits for it at most ms.
inline void MustEndWithin(DWORD ms, const std::function<void()>& work)
{
    HANDLE finished = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread worker([&] {
        work();
        ::SetEvent(finished);
    });
    if (::WaitForSingleObject(finished, ms) != WAIT_OBJECT_0) {
        ADD_FAILURE() << "did not end within " << ms << " ms";
        fflush(stdout);
        ::TerminateProcess(::GetCurrentProcess(), 3);
    }
    worker.join();
    ::CloseHandle(finished);
}

// Polls cond every millisecond for at most ms; its last value.
inline bool WaitUntil(const std::function<bool()>& cond, DWORD ms = 5000)
{
    const DWORD start = ::GetTickCount();
    while (!cond()) {
        if (::GetTickCount() - start > ms) return cond();
        ::Sleep(1);
    }
    return true;
}

// Answers (OK) every message box this process shows while it lives, noting caption and text.
class MessageBoxAnswerer {
public:
    struct Box {
        std::string caption, text;
    };
    MessageBoxAnswerer() : m_thread([this] { Run(); }) {}
    ~MessageBoxAnswerer()
    {
        m_stop = true;
        m_thread.join();
    }
    std::vector<Box> Boxes()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_boxes;
    }

private:
    static BOOL CALLBACK Visit(HWND wnd, LPARAM lp)
    {
        auto* self = reinterpret_cast<MessageBoxAnswerer*>(lp);
        DWORD pid = 0;
        ::GetWindowThreadProcessId(wnd, &pid);
        char cls[64] = {};
        ::GetClassNameA(wnd, cls, sizeof cls);
        if (pid != ::GetCurrentProcessId() || strcmp(cls, "#32770") != 0 || !::IsWindowVisible(wnd) ||
            !::GetDlgItem(wnd, 0xFFFF))
            return TRUE;
        Box box;
        char text[512] = {};
        ::GetWindowTextA(wnd, text, sizeof text);
        box.caption = text;
        ::GetDlgItemTextA(wnd, 0xFFFF, text, sizeof text);
        box.text = text;
        {
            std::lock_guard<std::mutex> lock(self->m_lock);
            self->m_boxes.push_back(box);
        }
        ::SendMessageA(wnd, WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    void Run()
    {
        while (!m_stop) {
            ::EnumWindows(Visit, reinterpret_cast<LPARAM>(this));
            ::Sleep(5);
        }
    }

    std::atomic<bool> m_stop{false};
    std::mutex m_lock;
    std::vector<Box> m_boxes;
    std::thread m_thread;
};
