// The control's temporary bitmap files: a file is written at offsets in any order, and a file whose
// writing fails or throws is not left behind. TMP points at a scratch folder so its files can be seen.
#include "test_folder.h"
#include "win/temp_files.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <new>

using namespace flarix;
using namespace flarix_test;

namespace {

class TempFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_had = GetEnvironmentVariableA("TMP", m_saved, MAX_PATH);
        SetEnvironmentVariableA("TMP", folder.Path().c_str());
    }
    void TearDown() override { SetEnvironmentVariableA("TMP", m_had ? m_saved : nullptr); }

    CTestFolder folder;

private:
    char m_saved[MAX_PATH] = {};
    DWORD m_had = 0;
};

TEST_F(TempFiles, WritesEachStretchAtItsOffsetInAnyOrder)
{
    CTempImageFiles files;
    const std::string path = files.Write([](IByteSink& sink) {
        const uint8_t tail[] = {'t', 'a', 'i', 'l'}, head[] = {'h', 'e', 'a', 'd'}, middle[] = {'-', '-'};
        return sink.WriteAt(6, tail, 4) && sink.WriteAt(0, head, 4) && sink.WriteAt(4, middle, 2);
    });
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.rfind(folder.Path(), 0), 0u) << path;
    const std::vector<uint8_t> bytes = ReadAll(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "head--tail");
}

TEST_F(TempFiles, AFileWhoseWritingFailsOrThrowsIsNotLeftBehind)
{
    CTempImageFiles files;
    EXPECT_EQ(files.Write([](IByteSink& sink) {
        const uint8_t some[] = {1, 2, 3};
        sink.WriteAt(0, some, 3);
        return false;
    }), "");
    EXPECT_TRUE(folder.Names("flx*.bmp").empty());
    EXPECT_THROW(files.Write([](IByteSink& sink) -> bool {
        const uint8_t some[] = {1, 2, 3};
        sink.WriteAt(0, some, 3);
        throw std::bad_alloc();
    }), std::bad_alloc);
    EXPECT_TRUE(folder.Names("flx*.bmp").empty());
    EXPECT_FALSE(files.Write([](IByteSink&) { return true; }).empty());
    EXPECT_EQ(folder.Names("flx*.bmp").size(), 1u) << "a file that was written is kept";
}

} // namespace
