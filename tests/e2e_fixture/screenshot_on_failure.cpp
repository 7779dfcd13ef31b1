// Saves a screenshot into the artefact folder for every failed end-to-end test.
#include "e2e.h"
#include <gtest/gtest.h>

namespace {
// A static object adds this listener before main runs, so each test that ends failed has the
// screen saved under a file name made from its suite and test names.
class ScreenshotOnFailure : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& info) override
    {
        if (!info.result()->Failed()) return;
        std::string name = std::string(info.test_suite_name()) + "." + info.name();
        // Parameterised tests carry slashes in their names, which would otherwise read as folders.
        for (auto& c : name)
            if (c == '/' || c == '\\' || c == ':') c = '_';
        std::wstring file = e2e::ArtifactDir() + L"\\" + std::wstring(name.begin(), name.end()) + L".bmp";
        if (e2e::Screenshot(file)) std::printf("screenshot: %ls\n", file.c_str());
    }
};

struct Registrar {
    Registrar() { ::testing::UnitTest::GetInstance()->listeners().Append(new ScreenshotOnFailure); }
} registrar;
}  // namespace
