// A logo tool's list file made read-only by an end-to-end test: its bytes and attributes as they
// were then, to check that the program left it so; writable again when the test is done with it.
#pragma once
#include "e2e.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <string>

namespace logo_list_test {

class ReadOnlyListFile {
public:
    explicit ReadOnlyListFile(const std::wstring& path) : m_path(path)
    {
        EXPECT_TRUE(SetFileAttributesW(m_path.c_str(), FILE_ATTRIBUTE_READONLY));
        m_bytes = e2e::ReadFileBytes(m_path);
        m_attributes = GetFileAttributesW(m_path.c_str());
        EXPECT_FALSE(m_bytes.empty());
    }
    ~ReadOnlyListFile() { SetFileAttributesW(m_path.c_str(), FILE_ATTRIBUTE_NORMAL); }
    ReadOnlyListFile(const ReadOnlyListFile&) = delete;
    ReadOnlyListFile& operator=(const ReadOnlyListFile&) = delete;

    // The same bytes, with the same attributes.
    void ExpectUnchanged() const
    {
        EXPECT_EQ(e2e::ReadFileBytes(m_path), m_bytes) << "byte for byte";
        EXPECT_EQ(GetFileAttributesW(m_path.c_str()), m_attributes);
    }

private:
    std::wstring m_path;
    std::string m_bytes;
    DWORD m_attributes = INVALID_FILE_ATTRIBUTES;
};

} // namespace logo_list_test
