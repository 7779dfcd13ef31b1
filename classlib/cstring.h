// CString and CStringArray: the ANSI string types of the class library.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

// Wraps std::string and std::vector in the class library's interface, with int lengths and
// indexes. CString takes a null pointer as empty text when constructing, assigning, appending and
// comparing. Left, Right, Mid and Find pass their positions through Clamp, so values out of range
// are cut to the string. GetAt and the array's index methods check nothing, so their caller must
// pass an index from 0 to below the size.
class CString {
public:
    CString() = default;
    CString(const char* s) : m_str(s ? s : "") {}
    // Takes exactly n characters, zeros included, so s must point to at least that many.
    CString(const char* s, int n) : m_str(s ? std::string(s, static_cast<size_t>(n)) : std::string()) {}
    CString(const std::string& s) : m_str(s) {}
    CString(char c, int repeat = 1) : m_str(static_cast<size_t>(repeat), c) {}

    // The pointer belongs to this string and holds only until the string is changed or destroyed.
    operator LPCSTR() const { return m_str.c_str(); }
    const char* GetString() const { return m_str.c_str(); }
    const std::string& str() const { return m_str; }

    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    char GetAt(int i) const { return m_str[static_cast<size_t>(i)]; }
    char operator[](int i) const { return GetAt(i); }

    CString& operator=(const char* s) { m_str = s ? s : ""; return *this; }
    CString& operator+=(const CString& s) { m_str += s.m_str; return *this; }
    CString& operator+=(const char* s) { m_str += s ? s : ""; return *this; }
    CString& operator+=(char c) { m_str += c; return *this; }
    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_str + b.m_str); }
    friend CString operator+(const CString& a, const char* b) { return CString(a.m_str + (b ? b : "")); }
    friend CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.m_str); }
    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, const char* b) { return a.m_str == (b ? b : ""); }
    friend bool operator==(const char* a, const CString& b) { return b == a; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }

    // printf-style formatting; any length.
    void Format(const char* fmt, ...);
    void FormatV(const char* fmt, va_list args);

    CString Left(int n) const { return CString(m_str.substr(0, Clamp(n))); }
    // Clamp keeps the subtraction from going below zero: Right(9) of a 4 character text starts at
    // 4 - 4 = 0 and gives the whole text.
    CString Right(int n) const { return CString(m_str.substr(m_str.size() - Clamp(n))); }
    CString Mid(int first) const { return CString(m_str.substr(Clamp(first))); }
    // The count is clamped to the full length, and substr cuts what runs past the end: Mid(3, 9)
    // of abcde becomes substr(3, 5) and gives de.
    CString Mid(int first, int n) const { return CString(m_str.substr(Clamp(first), Clamp(n))); }
    int Find(char c, int start = 0) const;
    int Find(const char* s, int start = 0) const;
    int ReverseFind(char c) const;
    int Compare(const char* s) const { return m_str.compare(s ? s : ""); }
    void MakeUpper();
    void MakeLower();
    void TrimLeft();
    void TrimRight();

    // Loads a string resource of the program; FALSE when there is none.
    BOOL LoadString(UINT id);

    // Raw buffer access in the class library's manner.
    char* GetBuffer(int minLength);
    // A negative length means up to the first zero in the buffer.
    void ReleaseBuffer(int newLength = -1);

private:
    size_t Clamp(int n) const {
        // Must come before the cast, which would turn a negative number into a huge size.
        if (n < 0) return 0;
        return static_cast<size_t>(n) > m_str.size() ? m_str.size() : static_cast<size_t>(n);
    }
    std::string m_str;
};

class CStringArray {
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    // A negative size empties the array; growing it adds empty strings at the end.
    void SetSize(int n) { m_items.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
    int Add(const CString& s) { m_items.push_back(s); return GetSize() - 1; }
    const CString& GetAt(int i) const { return m_items[static_cast<size_t>(i)]; }
    void SetAt(int i, const CString& s) { m_items[static_cast<size_t>(i)] = s; }
    CString& operator[](int i) { return m_items[static_cast<size_t>(i)]; }
    const CString& operator[](int i) const { return m_items[static_cast<size_t>(i)]; }
    void RemoveAll() { m_items.clear(); }
    void RemoveAt(int i) { m_items.erase(m_items.begin() + i); }
private:
    std::vector<CString> m_items;
};
