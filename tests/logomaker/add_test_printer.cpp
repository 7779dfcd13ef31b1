// add_test_printer NAME UNIX-FILE: adds a printer NAME on LPT1: to the Wine prefix it runs in and
// maps LPT1: to the Linux file, so every byte the printer is sent lands in that file.
#include "e2e.h"
#include <cstdio>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: add_test_printer NAME UNIX-FILE\n");
        return 2;
    }
    if (!e2e::MapPortToFile(L"LPT1:", argv[2])) return 1;
    return e2e::AddTestPrinter(argv[1], argv[1], L"LPT1:") ? 0 : 1;
}
