// CString operations that do more than forward to std::string.
#include "cstring.h"
#include "app.h"
#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>

// Implements CString's formatting, searching, case changes, trimming, resource loading and raw
// buffer access on its one std::string. The searches clamp a start position to the text and turn
// npos into -1. Code that writes through GetBuffer must call ReleaseBuffer afterwards, so that the
// length agrees with the text again.
void CString::Format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    FormatV(fmt, args);
    va_end(args);
}

void CString::FormatV(const char* fmt, va_list args)
{
    va_list copy;
    // Measuring uses up a va_list, so it takes the copy and leaves args for the real formatting.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n < 0) { m_str.clear(); return; }
    // The result is built apart and swapped in last, so an argument may point into this string's
    // own text.
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(&out[0], out.size(), fmt, args);
    out.resize(static_cast<size_t>(n));
    m_str.swap(out);
}

int CString::Find(char c, int start) const
{
    size_t p = m_str.find(c, Clamp(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::Find(const char* s, int start) const
{
    size_t p = m_str.find(s ? s : "", Clamp(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(char c) const
{
    size_t p = m_str.rfind(c);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

void CString::MakeUpper()
{
    // The lambda takes unsigned char because toupper is undefined for negative values other than
    // EOF.
    std::transform(m_str.begin(), m_str.end(), m_str.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
}

void CString::MakeLower()
{
    std::transform(m_str.begin(), m_str.end(), m_str.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
}

void CString::TrimLeft()
{
    size_t i = 0;
    while (i < m_str.size() && std::isspace(static_cast<unsigned char>(m_str[i]))) ++i;
    m_str.erase(0, i);
}

void CString::TrimRight()
{
    while (!m_str.empty() && std::isspace(static_cast<unsigned char>(m_str.back()))) m_str.pop_back();
}

BOOL CString::LoadString(UINT id)
{
    char buf[1024];
    int n = ::LoadStringA(AfxGetResourceHandle(), id, buf, sizeof buf);
    m_str.assign(buf, static_cast<size_t>(n > 0 ? n : 0));
    return n > 0;
}

char* CString::GetBuffer(int minLength)
{
    // Only grows, so the present text stays; the added characters are zeros, which lets
    // ReleaseBuffer find the end of a shorter text.
    if (minLength > 0 && static_cast<size_t>(minLength) > m_str.size()) m_str.resize(static_cast<size_t>(minLength));
    return &m_str[0];
}

void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0) m_str.resize(std::char_traits<char>::length(m_str.c_str()));
    else m_str.resize(static_cast<size_t>(newLength));
}
