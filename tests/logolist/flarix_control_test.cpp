// The logo list tool's calls into the Flarix control: a recording IDispatch checks the dispatch id
// and, in call order, each argument's type, its by-value or by-reference form and its value; values
// the control writes back reach the caller's variables.
#include "flarix_control.h"
#include "stack_dispatch.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One argument as Invoke saw it. The field that does not belong to vt keeps its empty text or 0,
// so a test checks the types first and then reads the matching field.
struct Seen {
    VARTYPE vt;
    std::wstring text;  // VT_BSTR
    long long number;   // VT_I2, VT_I4
};

// Stands in for the control behind CFlarixControl: Invoke notes the call, optionally changes the
// by-reference numbers, and hands back the prepared result. It returns S_OK each time, so a status
// such as -2 reaches the caller only through the result.
class CRecordingDispatch : public dispatch_test::CStackDispatch {
public:
    DISPID id = -1;
    std::vector<Seen> args;   // in call order
    // Stays owned by the test: Invoke hands out a copy, so a BSTR put here must be cleared by the
    // test itself.
    VARIANT result{};         // what Invoke returns
    // Because 0 means "leave the arguments alone", a written-back zero cannot be simulated.
    int32_t writeBackI4 = 0;  // written into every VT_I4 | VT_BYREF argument when non-zero

    HRESULT STDMETHODCALLTYPE Invoke(DISPID dispid, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* out,
                                     EXCEPINFO*, UINT*) override
    {
        EXPECT_TRUE(flags & DISPATCH_METHOD);
        id = dispid;
        args.clear();
        // The index is unsigned, so it is tested before it is decremented: five arguments visit 4
        // down to 0, and none at all skips the loop.
        for (UINT i = params->cArgs; i-- > 0;) {  // rgvarg holds the arguments last first
            VARIANT& v = params->rgvarg[i];
            Seen s{V_VT(&v), L"", 0};
            switch (V_VT(&v)) {
            // A null BSTR is a valid empty string, but assigning a null pointer to a std::wstring
            // is undefined, hence the test.
            case VT_BSTR: s.text = V_BSTR(&v) ? V_BSTR(&v) : L""; break;
            case VT_BSTR | VT_BYREF: s.text = *V_BSTRREF(&v) ? *V_BSTRREF(&v) : L""; break;
            case VT_I4: s.number = V_I4(&v); break;
            case VT_I4 | VT_BYREF:
                // The incoming value is recorded before it is overwritten, so a test can check
                // both what was passed and what came back.
                s.number = *V_I4REF(&v);
                if (writeBackI4) *V_I4REF(&v) = writeBackI4;
                break;
            case VT_I2: s.number = V_I2(&v); break;
            default: break;
            }
            args.push_back(s);
        }
        // The caller may pass no result pointer. VariantCopy duplicates a BSTR, so the caller
        // frees its own copy.
        if (out) VariantCopy(out, &result);
        return S_OK;
    }
};

const VARTYPE I4 = VT_I4, I4Ref = VT_I4 | VT_BYREF, I2 = VT_I2, Bstr = VT_BSTR, BstrRef = VT_BSTR | VT_BYREF;

class FlarixControlCalls : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests start status at 99, so a -2 afterwards can only have come from this result.
        V_VT(&m_double.result) = VT_I4;
        V_I4(&m_double.result) = -2;
        m_control.Attach(&m_double);
    }
    // The control lets go of m_double while the fixture, and with it m_double, still exists.
    void TearDown() override { m_control.Release(); }

    // The recorded arguments' types, in call order.
    std::vector<VARTYPE> Types() const
    {
        std::vector<VARTYPE> types;
        for (const Seen& s : m_double.args) types.push_back(s.vt);
        return types;
    }
    // With too few recorded arguments, at() throws and the test fails instead of reading past the
    // end.
    long long Number(size_t i) const { return m_double.args.at(i).number; }
    std::wstring Text(size_t i) const { return m_double.args.at(i).text; }

    CRecordingDispatch m_double;
    CFlarixControl m_control;
};

} // namespace

// Print, print range and erase share dispatch id 2, and only the arguments tell them apart. Here
// the fifth one is a 0 passed by value, where a range passes its last number by reference.
TEST_F(FlarixControlCalls, PrintOneOrAll)
{
    int32_t port = 0, number = 7, size = 2, status = 99;
    std::string printer = "ORVEN Velor #1";
    ASSERT_TRUE(m_control.NvImagePrint(port, printer, number, size, status));
    EXPECT_EQ(m_double.id, 2);
    EXPECT_EQ(Types(), (std::vector<VARTYPE>{I4Ref, BstrRef, I4Ref, I4Ref, I4}));
    EXPECT_EQ(Number(0), 0);
    EXPECT_EQ(Text(1), L"ORVEN Velor #1");
    EXPECT_EQ(Number(2), 7);
    EXPECT_EQ(Number(3), 2);
    EXPECT_EQ(Number(4), 0);
    EXPECT_EQ(status, -2);
}

TEST_F(FlarixControlCalls, PrintRangeEndsByReference)
{
    // The range runs backwards, 5 to 2, and must arrive in that order, not swapped.
    int32_t port = 0, first = 5, size = 1, last = 2, status = 99;
    std::string printer = "P";
    ASSERT_TRUE(m_control.NvImagePrintRange(port, printer, first, size, last, status));
    EXPECT_EQ(m_double.id, 2);
    EXPECT_EQ(Types(), (std::vector<VARTYPE>{I4Ref, BstrRef, I4Ref, I4Ref, I4Ref}));
    EXPECT_EQ(Number(2), 5);
    EXPECT_EQ(Number(4), 2);
    EXPECT_EQ(status, -2);
}

TEST_F(FlarixControlCalls, EraseCommandThreeByValue)
{
    int32_t number = 12, size = 3, status = 99;
    std::string printer = "P";
    ASSERT_TRUE(m_control.NvImageErase(printer, number, size, status));
    EXPECT_EQ(m_double.id, 2);
    EXPECT_EQ(Types(), (std::vector<VARTYPE>{I4, BstrRef, I4Ref, I4Ref, I4}));
    // This 3 is the erase command, passed by value. The size at index 3 is also 3 but goes by
    // reference, so the type list keeps the two apart.
    EXPECT_EQ(Number(0), 3);
    EXPECT_EQ(Number(2), 12);
    EXPECT_EQ(Number(3), 3);
    EXPECT_EQ(Number(4), 0);
}

TEST_F(FlarixControlCalls, UploadEveryArgumentByReference)
{
    int32_t port = 0, halftone = 2, bright = 7, roll = 1, status = 99;
    // The list travels as one string, with a bar after each path including the last.
    std::string printer = "P", list = "C:\\a.bmp|C:\\b.bmp|";
    ASSERT_TRUE(m_control.UploadNvImageList(port, printer, list, halftone, bright, roll, status));
    EXPECT_EQ(m_double.id, 4);
    EXPECT_EQ(Types(), (std::vector<VARTYPE>{I4Ref, BstrRef, BstrRef, I4Ref, I4Ref, I4Ref}));
    EXPECT_EQ(Text(2), L"C:\\a.bmp|C:\\b.bmp|");
    EXPECT_EQ(Number(3), 2);
    EXPECT_EQ(Number(4), 7);
    EXPECT_EQ(Number(5), 1);
    EXPECT_EQ(status, -2);
}

TEST_F(FlarixControlCalls, ConvertWithSixteenBitSettings)
{
    // Replaces the number set in SetUp, which owns no memory and can simply be overwritten.
    V_VT(&m_double.result) = VT_BSTR;
    V_BSTR(&m_double.result) = SysAllocString(L"C:\\temp\\flx1-1.bmp");
    std::string path = "C:\\logo.bmp", converted;
    ASSERT_TRUE(m_control.ConvertImageNoRotation(path, 1, 10, 1, converted));
    // converted holds its own text by now, so the BSTR can be freed before the checks.
    VariantClear(&m_double.result);
    EXPECT_EQ(m_double.id, 3);
    EXPECT_EQ(Types(), (std::vector<VARTYPE>{BstrRef, I2, I2, I2}));
    EXPECT_EQ(Text(0), L"C:\\logo.bmp");
    EXPECT_EQ(Number(1), 1);
    EXPECT_EQ(Number(2), 10);
    EXPECT_EQ(Number(3), 1);
    EXPECT_EQ(converted, "C:\\temp\\flx1-1.bmp");
}

TEST_F(FlarixControlCalls, BitmapInfoWritesTheSizeBack)
{
    V_VT(&m_double.result) = VT_EMPTY;
    // The same 48 goes into info, height and width. The two sizes start at 0, so finding 48 in
    // them proves the write-back.
    m_double.writeBackI4 = 48;
    int32_t info = 0, height = 0, width = 0;
    ASSERT_TRUE(m_control.GetBitmapInfo("C:\\logo.bmp", info, height, width));
    EXPECT_EQ(m_double.id, 1);
    EXPECT_EQ(Types(), (std::vector<VARTYPE>{Bstr, I4Ref, I4Ref, I4Ref}));
    EXPECT_EQ(Text(0), L"C:\\logo.bmp");
    EXPECT_EQ(height, 48);
    EXPECT_EQ(width, 48);
}

TEST(FlarixControl, CallsFailWithoutTheControl)
{
    // Nothing is attached, so the calls return false and status keeps the value it had before.
    CFlarixControl control;
    int32_t info = 0, height = 0, width = 0;
    EXPECT_FALSE(control.GetBitmapInfo("C:\\logo.bmp", info, height, width));
    std::string printer = "P";
    int32_t number = 0, size = 0, status = 12345;
    EXPECT_FALSE(control.NvImageErase(printer, number, size, status));
    EXPECT_EQ(status, 12345);
}
