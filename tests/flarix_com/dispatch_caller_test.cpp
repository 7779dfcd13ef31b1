// CDispatchCaller against an IDispatch double: the DISPPARAMS it builds (order, types, values),
// the write-back of by-reference arguments, the conversion of results, and failures.
#include "dispatch_caller.h"
#include "stack_dispatch.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace {

// An IDispatch that records what one Invoke received and answers as its test sets it up.
class CDispatchDouble : public dispatch_test::CStackDispatch {
public:
    // Snapshot of one argument, copied while Invoke runs because the array belongs to the caller
    // and action may change it afterwards. Only the field that fits vt is filled; the others keep
    // their defaults, and the tests compare those too.
    struct Seen {
        VARTYPE vt = VT_EMPTY;
        LONG i4 = 0;
        SHORT i2 = 0;
        std::wstring text;
    };

    // Runs inside Invoke, after recording: may write through by-reference arguments.
    std::function<void(DISPPARAMS&)> action;
    HRESULT answer = S_OK;
    VARIANT result = {};  // copied into the caller's result
    // Counted as in the parameter array, where the last argument is 0.
    UINT argError = 0;    // written to puArgErr when answer is a failure

    // Stays -1 until Invoke runs, so a test can tell that no call arrived.
    DISPID seenId = -1;
    WORD seenFlags = 0;
    // Starts at a count no test passes, so a 0 seen later was really written by Invoke.
    UINT seenNamed = 99;
    std::vector<Seen> seen;  // in the array's order (last argument first)

    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* out,
                                     EXCEPINFO*, UINT* argErr) override
    {
        seenId = id;
        seenFlags = flags;
        seenNamed = params->cNamedArgs;
        // Without this a second call on the same double would add to the arguments of the first.
        seen.clear();
        for (UINT i = 0; i < params->cArgs; ++i) {
            const VARIANT& v = params->rgvarg[i];
            Seen s;
            s.vt = v.vt;
            switch (v.vt) {
            case VT_I4: s.i4 = v.lVal; break;
            case VT_I4 | VT_BYREF: s.i4 = *v.plVal; break;
            case VT_I2: s.i2 = v.iVal; break;
            case VT_I2 | VT_BYREF: s.i2 = *v.piVal; break;
            // The length comes from the BSTR itself, so a zero character inside the text would not
            // cut it short.
            case VT_BSTR: s.text.assign(v.bstrVal, SysStringLen(v.bstrVal)); break;
            case VT_BSTR | VT_BYREF: s.text.assign(*v.pbstrVal, SysStringLen(*v.pbstrVal)); break;
            default: break;
            }
            seen.push_back(s);
        }
        // Runs after the recording, so seen holds what the caller passed, and before the answer is
        // looked at, so a failing call can also have written through its references.
        if (action) action(*params);
        if (FAILED(answer)) {
            if (argErr) *argErr = argError;
            return answer;
        }
        // The caller gets its own copy, so a BSTR is freed once on each side and the double can
        // give the same result again.
        if (out) VariantCopy(out, &result);
        return answer;
    }
};

class DispatchCallerTest : public ::testing::Test {
protected:
    void SetUp() override { caller.Attach(&object); }
    // Frees a BSTR a test left in the result; for numbers and VT_EMPTY there is nothing to free.
    void TearDown() override { VariantClear(&object.result); }

    // Declared before caller and so destroyed after it: a reference the caller still holds is
    // released while the object exists.
    CDispatchDouble object;
    CDispatchCaller caller;
};

TEST_F(DispatchCallerTest, ArgumentsReachTheObjectLastFirstWithTheirTypes)
{
    int32_t i4Var = 41;
    int16_t i2Var = -7;
    std::string textVar = "C:\\logos\\top.bmp";
    ASSERT_EQ(S_OK, caller.Call(6, {CDispatchArg::I4Ref(i4Var), CDispatchArg::BstrRef(textVar),
                                    CDispatchArg::Bstr("A|B|"), CDispatchArg::I2(3), CDispatchArg::I2Ref(i2Var),
                                    CDispatchArg::I4(-100000)}));
    EXPECT_EQ(6, object.seenId);
    EXPECT_EQ(DISPATCH_METHOD, object.seenFlags);
    EXPECT_EQ(0u, object.seenNamed);
    struct Expected { VARTYPE vt; LONG i4; SHORT i2; const wchar_t* text; };
    // The call's arguments in reverse: entry 0 is the sixth argument, -100000, and entry 5 is the
    // first, i4Var with 41.
    const Expected expected[] = {
        {VT_I4, -100000, 0, L""},
        {VT_I2 | VT_BYREF, 0, -7, L""},
        {VT_I2, 0, 3, L""},
        {VT_BSTR, 0, 0, L"A|B|"},
        {VT_BSTR | VT_BYREF, 0, 0, L"C:\\logos\\top.bmp"},
        {VT_I4 | VT_BYREF, 41, 0, L""},
    };
    // Stops the test on a wrong count, because the loop below indexes expected by the size of
    // seen.
    ASSERT_EQ(std::size(expected), object.seen.size());
    for (size_t i = 0; i < object.seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].vt, object.seen[i].vt);
        EXPECT_EQ(expected[i].i4, object.seen[i].i4);
        EXPECT_EQ(expected[i].i2, object.seen[i].i2);
        EXPECT_EQ(std::wstring(expected[i].text), object.seen[i].text);
    }
}

TEST_F(DispatchCallerTest, NoArgumentsIsAnEmptyParameterArray)
{
    ASSERT_EQ(S_OK, caller.Call(8, {}));
    EXPECT_TRUE(object.seen.empty());
}

// The object writes new values through every by-reference argument, replacing the BSTR as the
// rules for in/out strings say (free the old one, allocate a new one).
void WriteThroughReferences(DISPPARAMS& params)
{
    // The numbers written depend on the index, so values written back to the wrong variable show
    // up.
    for (UINT i = 0; i < params.cArgs; ++i) {
        VARIANT& v = params.rgvarg[i];
        switch (v.vt) {
        case VT_I4 | VT_BYREF: *v.plVal = 1000 + static_cast<LONG>(i); break;
        case VT_I2 | VT_BYREF: *v.piVal = static_cast<SHORT>(-1 - static_cast<int>(i)); break;
        case VT_BSTR | VT_BYREF:
            SysFreeString(*v.pbstrVal);
            *v.pbstrVal = SysAllocString(L"written back");
            break;
        // Changes only the slot in the array; nothing of it may reach the caller's variable.
        case VT_I4: v.lVal = 5555; break;
        default: break;
        }
    }
}

TEST_F(DispatchCallerTest, ByReferenceArgumentsAreWrittenBackAfterASuccessfulCall)
{
    object.action = WriteThroughReferences;
    int32_t info = 0, height = 0, width = 0, byValue = 1;
    int16_t flag = 0;
    std::string path = "in.bmp";
    ASSERT_EQ(S_OK, caller.Call(1, {CDispatchArg::BstrRef(path), CDispatchArg::I4Ref(info), CDispatchArg::I4Ref(height),
                                    CDispatchArg::I4Ref(width), CDispatchArg::I2Ref(flag), CDispatchArg::I4(byValue)}));
    // Array index = count - 1 - call position.
    EXPECT_EQ("written back", path);
    // With six arguments info is at call position 1, so its index is 6 - 1 - 1 = 4 and it gets
    // 1000 + 4. The flag at position 4 has index 1 and gets -1 - 1 = -2.
    EXPECT_EQ(1004, info);
    EXPECT_EQ(1003, height);
    EXPECT_EQ(1002, width);
    EXPECT_EQ(-2, flag);
    // The object put 5555 into this argument's slot, but it was passed by value.
    EXPECT_EQ(1, byValue);
}

TEST_F(DispatchCallerTest, AFailedCallWritesNothingBackAndReportsTheArgumentInCallOrder)
{
    // The double writes through the references even though it then fails, so unchanged variables
    // prove that the caller holds those values back.
    object.action = WriteThroughReferences;
    object.answer = DISP_E_TYPEMISMATCH;
    object.argError = 0;  // the last argument
    int32_t height = 7, width = 8;
    std::string path = "in.bmp";
    EXPECT_EQ(DISP_E_TYPEMISMATCH,
              caller.Call(1, {CDispatchArg::BstrRef(path), CDispatchArg::I4Ref(height), CDispatchArg::I4Ref(width)}));
    EXPECT_EQ(7, height);
    EXPECT_EQ(8, width);
    EXPECT_EQ("in.bmp", path);
    // Array index 0 of three arguments is call position 3 - 1 - 0 = 2.
    EXPECT_EQ(2, caller.LastArgError());

    object.argError = 2;  // the first argument
    EXPECT_EQ(DISP_E_TYPEMISMATCH,
              caller.Call(1, {CDispatchArg::BstrRef(path), CDispatchArg::I4Ref(height), CDispatchArg::I4Ref(width)}));
    EXPECT_EQ(0, caller.LastArgError());

    // The double still reports index 2, which a call with one argument does not have; the expected
    // -1 stands for no argument.
    object.answer = DISP_E_BADPARAMCOUNT;
    EXPECT_EQ(DISP_E_BADPARAMCOUNT, caller.Call(1, {CDispatchArg::I4Ref(height)}));
    EXPECT_EQ(-1, caller.LastArgError());
}

TEST_F(DispatchCallerTest, ResultsAreConvertedToTheAskedType)
{
    int32_t status = 99;
    object.result.vt = VT_I4;
    object.result.lVal = -3;
    ASSERT_EQ(S_OK, caller.CallI4(8, {}, status));
    EXPECT_EQ(-3, status);

    // A 16-bit result must be widened with its sign: -4 stays -4 and does not become 65532.
    object.result.vt = VT_I2;
    object.result.iVal = -4;
    ASSERT_EQ(S_OK, caller.CallI4(8, {}, status));
    EXPECT_EQ(-4, status);

    std::string path;
    object.result.vt = VT_BSTR;
    object.result.bstrVal = SysAllocString(L"C:\\temp\\out.bmp");
    ASSERT_EQ(S_OK, caller.CallBstr(3, {}, path));
    EXPECT_EQ("C:\\temp\\out.bmp", path);
}

TEST_F(DispatchCallerTest, AMissingOrUnconvertibleResultIsAnErrorAndLeavesTheVariableAlone)
{
    int32_t status = 99;
    // The system's own conversion turns VT_EMPTY into 0 or an empty text, so a method that
    // returned nothing would pass for one that gave a value. The caller has to refuse it instead.
    object.result.vt = VT_EMPTY;
    EXPECT_EQ(DISP_E_TYPEMISMATCH, caller.CallI4(8, {}, status));
    EXPECT_EQ(99, status);

    std::string path = "kept";
    EXPECT_EQ(DISP_E_TYPEMISMATCH, caller.CallBstr(3, {}, path));
    EXPECT_EQ("kept", path);

    object.result.vt = VT_BSTR;
    object.result.bstrVal = SysAllocString(L"not a number");
    EXPECT_EQ(DISP_E_TYPEMISMATCH, caller.CallI4(8, {}, status));
    EXPECT_EQ(99, status);

    // The object's own failure code comes through unchanged, and the text still in the result is
    // not taken.
    object.answer = DISP_E_MEMBERNOTFOUND;
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, caller.CallBstr(3, {}, path));
    EXPECT_EQ("kept", path);
}

TEST_F(DispatchCallerTest, AnsiTextCrossesAsTheCodePagesCharacters)
{
    // A byte above 127 is a character of the ANSI code page (0x80 is the euro sign in 1252), not
    // a raw code unit and not part of a UTF-8 sequence.
    const std::string ansi = "caf\xE9 \x80";
    wchar_t expected[8] = {};
    // The count includes the terminating zero because the length is given as -1: 7 - 1 = 6
    // characters, one for each byte of the text.
    ASSERT_EQ(6, MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, expected, 8) - 1);
    // Index 5 is the character made from 0x80. If it were also 0x80, a real conversion could not
    // be told from plain widening of bytes.
    ASSERT_NE(static_cast<wchar_t>(0x80), expected[5]) << "the test needs a code page where 0x80 is a character";

    // No action is set, so the object leaves the reference as it is, and the write-back must bring
    // the text through both conversions unchanged.
    std::string byRef = ansi;
    object.result.vt = VT_BSTR;
    object.result.bstrVal = SysAllocString(expected);
    std::string result;
    ASSERT_EQ(S_OK, caller.CallBstr(3, {CDispatchArg::Bstr(ansi), CDispatchArg::BstrRef(byRef)}, result));
    ASSERT_EQ(2u, object.seen.size());
    EXPECT_EQ(std::wstring(expected), object.seen[0].text);
    EXPECT_EQ(std::wstring(expected), object.seen[1].text);
    EXPECT_EQ(ansi, result);
    EXPECT_EQ(ansi, byRef);
}

TEST_F(DispatchCallerTest, HoldsOneReferenceWhileAttachedAndCallsNothingAfterRelease)
{
    // One reference is the object's own from the start, the other was taken by Attach in SetUp.
    EXPECT_EQ(2, object.refs);
    EXPECT_TRUE(caller.IsCreated());
    caller.Release();
    EXPECT_EQ(1, object.refs);
    EXPECT_FALSE(caller.IsCreated());

    int32_t status = 5;
    int32_t variable = 6;
    EXPECT_TRUE(FAILED(caller.CallI4(2, {CDispatchArg::I4Ref(variable)}, status)));
    // Still the starting value: Invoke was not reached.
    EXPECT_EQ(-1, object.seenId);
    EXPECT_EQ(5, status);
    EXPECT_EQ(6, variable);

    {
        CDispatchCaller scoped;
        scoped.Attach(&object);
        EXPECT_EQ(2, object.refs);
    }
    // The destructor gave the reference back without a call to Release.
    EXPECT_EQ(1, object.refs);
}

TEST(DispatchCallerCreate, AnUnregisteredProgIdIsRefused)
{
    CDispatchCaller caller;
    // The code the system gives for a ProgID it cannot find in the registry, so the name must stay
    // unregistered on the test machine.
    EXPECT_EQ(CO_E_CLASSSTRING, caller.Create("VelorTests.NoSuchObject"));
    EXPECT_FALSE(caller.IsCreated());
}

TEST(DispatchCallerCreate, AnObjectIsCreatedByItsProgId)
{
    // Any registered in-process class with IDispatch will do; Wine registers this one.
    CDispatchCaller caller;
    ASSERT_EQ(S_OK, caller.Create("Scripting.Dictionary"));
    EXPECT_TRUE(caller.IsCreated());
}

}  // namespace
