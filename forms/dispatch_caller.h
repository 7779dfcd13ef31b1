// CDispatchCaller: a late-bound COM object created by its ProgID and called through IDispatch by
// dispatch id, synchronously. Each call site lists its arguments in call order, each one typed
// and passed by value or by reference exactly as that call wants; the caller builds the
// DISPPARAMS (which hold the arguments last first), converts ANSI strings to BSTRs and back, and
// writes by-reference arguments back into the caller's variables after the call.
#pragma once
#include <windows.h>
#include <oaidl.h>
#include <cstdint>
#include <initializer_list>
#include <string>

// One argument of a call: its VARIANT type, and whether the callee gets the caller's own
// variable (VT_BYREF) or a copy.
class CDispatchArg {
public:
    static CDispatchArg I4(int32_t value);           // VT_I4 by value
    static CDispatchArg I4Ref(int32_t& variable);    // VT_I4 | VT_BYREF
    static CDispatchArg I2(int16_t value);           // VT_I2 by value
    static CDispatchArg I2Ref(int16_t& variable);    // VT_I2 | VT_BYREF
    static CDispatchArg Bstr(const std::string& value);  // VT_BSTR by value (ANSI text)
    static CDispatchArg BstrRef(std::string& variable);  // VT_BSTR | VT_BYREF (ANSI text)

    enum class Kind { I4, I2, Bstr };
    Kind kind = Kind::I4;
    bool byRef = false;
    int32_t i4 = 0;
    int16_t i2 = 0;
    std::string text;
    int32_t* i4Var = nullptr;
    int16_t* i2Var = nullptr;
    std::string* textVar = nullptr;
};

class CDispatchCaller {
public:
    CDispatchCaller() = default;
    ~CDispatchCaller();                   // releases the object
    CDispatchCaller(const CDispatchCaller&) = delete;
    CDispatchCaller& operator=(const CDispatchCaller&) = delete;

    // Creates the object of this ProgID (in-process server) and asks for its IDispatch. Joins
    // the calling thread to a single-threaded apartment first (CoInitializeEx; a thread that
    // already is in one stays so) and leaves it again on Release. S_OK, or the failing HRESULT:
    // CO_E_CLASSSTRING when the ProgID is not registered, REGDB_E_CLASSNOTREG when its class is
    // not, E_NOINTERFACE when the object has no IDispatch.
    HRESULT Create(const char* progId);
    // Takes an object the program already holds (one more reference), in place of Create.
    void Attach(IDispatch* dispatch);
    bool IsCreated() const { return m_dispatch != nullptr; }
    void Release();

    // Invokes DISPATCH_METHOD id with the arguments in call order. On success the result is
    // converted as asked below and by-reference arguments are written back; on failure
    // (not created, any failed HRESULT from Invoke) nothing is written back.
    HRESULT Call(DISPID id, std::initializer_list<CDispatchArg> args);
    HRESULT CallI4(DISPID id, std::initializer_list<CDispatchArg> args, int32_t& result);
    HRESULT CallBstr(DISPID id, std::initializer_list<CDispatchArg> args, std::string& result);

    // Position of the offending argument in call order (0 = first) after a call that failed
    // with DISP_E_TYPEMISMATCH or DISP_E_PARAMNOTFOUND; -1 otherwise.
    int LastArgError() const { return m_lastArgError; }

private:
    HRESULT Invoke(DISPID id, std::initializer_list<CDispatchArg> args, VARIANT& result);
    IDispatch* m_dispatch = nullptr;
    bool m_comJoined = false;  // Create's CoInitializeEx is to be balanced on Release
    int m_lastArgError = -1;
};
