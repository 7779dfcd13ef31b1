// Answers the message boxes that this test process shows, from a thread of its own, and keeps what
// each box showed: a function under test can then run on the test's thread as the programs run it.
#pragma once
#include <windows.h>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct ShownBox {
    std::string text;
    std::string caption;
    HWND owner = nullptr;
    bool exclamation = false;   // shows the exclamation icon
    bool anyIcon = false;       // shows an icon at all
};

class BoxAnswerer {
public:
    BoxAnswerer();
    ~BoxAnswerer();
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

    // Stops answering and returns the boxes in the order they were shown.
    std::vector<ShownBox> Boxes();

private:
    void Run();
    std::atomic<bool> m_stop{false};
    std::mutex m_lock;
    std::vector<ShownBox> m_boxes;
    std::thread m_thread;
};
