// The arguments of one call, read from its DISPPARAMS in the forms clients pass them (exact type,
// another type VariantChangeType converts, by value or by reference, or a reference to a VARIANT
// as script hosts pass variables) and coerced to the types of the operation; texts converted to
// ANSI, with a note of those the ANSI code page cannot hold. Writes output values back.
#pragma once
#include "operations.h"
#include <cstdint>
#include <string>

namespace flarix_com {

// The ANSI text of a wide text: false (and text unset) when the ANSI code page cannot represent
// it exactly, or it holds a zero character (a Win32 path or name would end there).
bool WideToAnsiExact(const wchar_t* wide, size_t length, std::string& text);

// A BSTR of an ANSI text; nullptr when out of memory.
BSTR AnsiToBstr(const std::string& text);

class CCallArguments {
public:
    CCallArguments() = default;
    ~CCallArguments();
    CCallArguments(const CCallArguments&) = delete;
    CCallArguments& operator=(const CCallArguments&) = delete;

    // Reads and coerces every argument of the operation. S_OK; DISP_E_BADPARAMCOUNT for another
    // count; DISP_E_PARAMNOTFOUND for a missing argument and DISP_E_TYPEMISMATCH for one that
    // cannot be coerced (or a null reference), each with its index in rgvarg in *argError;
    // E_OUTOFMEMORY.
    HRESULT Read(const Operation& op, const DISPPARAMS& params, UINT* argError);

    int32_t I4(size_t position) const { return m_values[position].lVal; }
    int16_t I2(size_t position) const { return m_values[position].iVal; }
    // The ANSI text of a VT_BSTR argument; Representable is false when it was refused.
    const std::string& Text(size_t position) const { return m_texts[position]; }
    bool Representable(size_t position) const { return m_representable[position]; }
    // The role of the first text argument the ANSI code page cannot hold; TextRole::None if none.
    TextRole RefusedText() const;

    // Writes value back into the caller's variable when the output argument at this call
    // position came by reference; a variable that cannot hold the value is left as it was.
    void WriteBack(size_t position, int32_t value) const;

private:
    const Operation* m_op = nullptr;
    const DISPPARAMS* m_params = nullptr;
    VARIANT m_values[kMaxParameters] = {};
    std::string m_texts[kMaxParameters];
    bool m_representable[kMaxParameters] = {};
};

} // namespace flarix_com
