// The control object behind IDispatch, in process, with a printer that records its jobs: names
// to dispatch ids, the argument forms it accepts, the DISP_E codes of calls it refuses, the
// write-back of GetBitmapInfo into every kind of variable, and texts the ANSI code page cannot
// hold, which are refused and never turned into another name.
#include "flarix_object.h"
#include "bmp_fixture.h"
#include "dispatch_caller.h"
#include "module.h"
#include "raw_call.h"
#include "recording_printer.h"
#include "stack_dispatch.h"
#include "test_folder.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace flarix_com;
using namespace flarix_com_test;
using namespace flarix_test;

namespace {

class FlarixObjectTest : public ::testing::Test {
protected:
    FlarixObjectTest() : object(new CFlarixObject(printer)) {}
    ~FlarixObjectTest() override
    {
        if (object) object->Release();
    }

    // A 24-bit bitmap of width x height in the test's folder.
    std::string Bitmap(const std::string& name, int width, int height)
    {
        return folder.Write(name, MakeBmp24(Pattern(width, height, {kBlack, kWhite, kRed})));
    }
    static std::wstring Wide(const std::string& ansi)
    {
        wchar_t buffer[MAX_PATH] = {};
        MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, buffer, MAX_PATH);
        return buffer;
    }

    CRecordingPrinter printer;
    CFlarixObject* object;
    CTestFolder folder;
};

TEST_F(FlarixObjectTest, NamesGiveTheirDispatchIdsInAnyLetterCase)
{
    const struct {
        const wchar_t* name;
        DISPID id;
    } cases[] = {
        {L"GetBitmapInfo", 1}, {L"NvImageCommand", 2}, {L"ConvertImageNoRotation", 3}, {L"UploadNvImageList", 4},
        {L"ConvertImage", 5},  {L"UploadNvImage", 6},  {L"SaveOptions", 7},            {L"PrintSample", 8},
        {L"getbitmapinfo", 1}, {L"CONVERTIMAGE", 5},   {L"printSAMPLE", 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.name, c.name + wcslen(c.name)));
        LPOLESTR names[] = {const_cast<LPOLESTR>(c.name)};
        DISPID id = 0;
        EXPECT_EQ(S_OK, object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id));
        EXPECT_EQ(c.id, id);
    }

    const wchar_t* unknown[] = {L"ConvertImag", L"PrintSample2", L"", L"Flarix"};
    for (const wchar_t* name : unknown) {
        LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
        DISPID id = 0;
        EXPECT_EQ(DISP_E_UNKNOWNNAME, object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id));
        EXPECT_EQ(DISPID_UNKNOWN, id);
    }

    // The operations have no named parameters: the method's id is given, the parameter's is not.
    LPOLESTR withParameter[] = {const_cast<LPOLESTR>(L"PrintSample"), const_cast<LPOLESTR>(L"port")};
    DISPID ids[2] = {0, 0};
    EXPECT_EQ(DISP_E_UNKNOWNNAME, object->GetIDsOfNames(IID_NULL, withParameter, 2, LOCALE_USER_DEFAULT, ids));
    EXPECT_EQ(8, ids[0]);
    EXPECT_EQ(DISPID_UNKNOWN, ids[1]);
}

TEST_F(FlarixObjectTest, BadCallsGiveTheirDispatchErrorsAndSendNothing)
{
    LONG port = 0;
    VARIANT nullTarget;
    VariantInit(&nullTarget);
    struct Case {
        const char* what;
        DISPID id;
        void (*build)(CRawCall&, LONG*);
        HRESULT expected;
        UINT argError;  // index in the parameter array (last argument = 0); ~0u: not set
        WORD flags = DISPATCH_METHOD;
        bool named = false;
        bool otherIid = false;
    };
    const Case cases[] = {
        {"id 0", 0, [](CRawCall& c, LONG*) { c.I4(0).Bstr(L"P"); }, DISP_E_MEMBERNOTFOUND, ~0u},
        {"id 9", 9, [](CRawCall& c, LONG*) { c.I4(0).Bstr(L"P"); }, DISP_E_MEMBERNOTFOUND, ~0u},
        {"id -1", -1, [](CRawCall&, LONG*) {}, DISP_E_MEMBERNOTFOUND, ~0u},
        {"too few", 8, [](CRawCall& c, LONG*) { c.I4(0); }, DISP_E_BADPARAMCOUNT, ~0u},
        {"too many", 8, [](CRawCall& c, LONG*) { c.I4(0).Bstr(L"P").I4(0); }, DISP_E_BADPARAMCOUNT, ~0u},
        {"none for nine", 6, [](CRawCall&, LONG*) {}, DISP_E_BADPARAMCOUNT, ~0u},
        {"null name", 8, [](CRawCall& c, LONG*) { c.I4(0).Null(); }, DISP_E_TYPEMISMATCH, 0},
        {"text port", 8, [](CRawCall& c, LONG*) { c.Bstr(L"zero").Bstr(L"P"); }, DISP_E_TYPEMISMATCH, 1},
        {"object port", 8, [](CRawCall& c, LONG*) { c.NullDispatch().Bstr(L"P"); }, DISP_E_TYPEMISMATCH, 1},
        {"16-bit overflow", 7,
         [](CRawCall& c, LONG* p) { c.RefI4(p).Bstr(L"P").I2(0).I4(40000).I2(0).I2(0); }, DISP_E_TYPEMISMATCH, 2},
        {"null reference", 8, [](CRawCall& c, LONG*) { c.RefI4(nullptr).Bstr(L"P"); }, DISP_E_TYPEMISMATCH, 1},
        {"missing flag", 7, [](CRawCall& c, LONG* p) { c.RefI4(p).Bstr(L"P").I2(0).I2(0).I2(0).Missing(); },
         DISP_E_PARAMNOTFOUND, 0},
        {"property put", 8, [](CRawCall& c, LONG*) { c.I4(0).Bstr(L"P"); }, DISP_E_MEMBERNOTFOUND, ~0u,
         DISPATCH_PROPERTYPUT},
        {"property get alone", 8, [](CRawCall& c, LONG*) { c.I4(0).Bstr(L"P"); }, DISP_E_MEMBERNOTFOUND, ~0u,
         DISPATCH_PROPERTYGET},
        {"named argument", 8, [](CRawCall& c, LONG*) { c.I4(0).Bstr(L"P"); }, DISP_E_NONAMEDARGS, ~0u,
         DISPATCH_METHOD, true},
        {"interface id", 8, [](CRawCall& c, LONG*) { c.I4(0).Bstr(L"P"); }, DISP_E_UNKNOWNINTERFACE, ~0u,
         DISPATCH_METHOD, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRawCall call;
        c.build(call, &port);
        VARIANT result;
        VariantInit(&result);
        UINT argError = ~0u;
        EXPECT_EQ(c.expected, call.Invoke(object, c.id, &result, &argError, c.flags,
                                          c.otherIid ? IID_IDispatch : IID_NULL, c.named));
        EXPECT_EQ(c.argError, argError);
        EXPECT_EQ(VT_EMPTY, result.vt);
        VariantClear(&result);
    }
    EXPECT_TRUE(printer.jobs.empty());
    EXPECT_EQ(0, port);
}

// SaveOptions takes its flags in every form clients pass numbers; each call sends exactly the
// options job of the protocol with the flags as given.
TEST_F(FlarixObjectTest, NumbersArriveInEveryFormAClientPasses)
{
    LONG port = 0;
    SHORT top = 1;
    double bottom = 0.0;
    VARIANT waterMark;  // a script variable holding a 16-bit number
    VariantInit(&waterMark);
    waterMark.vt = VT_I2;
    waterMark.iVal = 1;
    VARIANT name;  // a script variable holding the printer name
    VariantInit(&name);
    name.vt = VT_BSTR;
    name.bstrVal = SysAllocString(L"Receipts");
    BSTR nameVariable = SysAllocString(L"Receipts");

    CRawCall call;
    call.RefI4(&port).RefVariant(&name).RefI2(&top).RefR8(&bottom).RefVariant(&waterMark).Bstr(L"1");
    VARIANT result;
    VariantInit(&result);
    ASSERT_EQ(S_OK, call.Invoke(object, 7, &result));
    EXPECT_EQ(VT_I4, result.vt);
    EXPECT_EQ(0, result.lVal);

    CRawCall byValue;  // JScript: 32-bit numbers by value, and a typed string reference
    byValue.I4(0).RefBstr(&nameVariable).I4(0).I4(1).Empty().R8(1.0);
    ASSERT_EQ(S_OK, byValue.Invoke(object, 7, &result));
    EXPECT_EQ(0, result.lVal);

    ASSERT_EQ(2u, printer.jobs.size());
    EXPECT_EQ("Receipts", printer.jobs[0].printer);
    EXPECT_EQ((std::vector<uint8_t>{0x1C, '(', 'V', 5, 0, 3, 1, 0, 1, 1}), printer.jobs[0].bytes);
    EXPECT_EQ("Receipts", printer.jobs[1].printer);
    EXPECT_EQ((std::vector<uint8_t>{0x1C, '(', 'V', 5, 0, 3, 0, 1, 0, 1}), printer.jobs[1].bytes);
    // Inputs stay as the caller had them.
    EXPECT_EQ(VT_I2, waterMark.vt);
    EXPECT_EQ(1, top);
    EXPECT_EQ(0.0, bottom);
    VariantClear(&name);
    SysFreeString(nameVariable);
}

// A script object: its default value (DISPID_VALUE, read as a property) is the given variant, or it
// has none. It counts how often it is asked, and answers no more than 100 times: an object that is
// its own value then ends a caller that would follow it without end.
class CValueObject : public dispatch_test::CStackDispatch {
public:
    explicit CValueObject(const VARIANT* value) : m_value(value) {}
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                                     UINT*) override
    {
        if (++asked > 100) return DISP_E_EXCEPTION;
        if (id != DISPID_VALUE || !(flags & DISPATCH_PROPERTYGET) || !m_value) return DISP_E_MEMBERNOTFOUND;
        return result ? VariantCopy(result, const_cast<VARIANT*>(m_value)) : S_OK;
    }
    int asked = 0;

private:
    const VARIANT* m_value;
};

// Objects are converted through their default value, as the system's conversion does for script
// hosts; an object without one is refused like any argument that cannot be converted.
TEST_F(FlarixObjectTest, ObjectsArriveAsTheirDefaultValue)
{
    VARIANT zero, name, flag;
    VariantInit(&zero);
    zero.vt = VT_I4;
    zero.lVal = 0;
    VariantInit(&name);
    name.vt = VT_BSTR;
    name.bstrVal = SysAllocString(L"Receipts");
    VariantInit(&flag);
    flag.vt = VT_BSTR;
    flag.bstrVal = SysAllocString(L"1");
    CValueObject port(&zero), printerName(&name), topLogo(&flag), none(nullptr);

    CRawCall call;
    call.Dispatch(&port).Dispatch(&printerName).Dispatch(&topLogo).I2(0).I2(0).I2(1);
    VARIANT result;
    VariantInit(&result);
    ASSERT_EQ(S_OK, call.Invoke(object, 7, &result));
    EXPECT_EQ(VT_I4, result.vt);
    EXPECT_EQ(0, result.lVal);
    ASSERT_EQ(1u, printer.jobs.size());
    EXPECT_EQ("Receipts", printer.jobs[0].printer);
    EXPECT_EQ((std::vector<uint8_t>{0x1C, '(', 'V', 5, 0, 3, 1, 0, 0, 1}), printer.jobs[0].bytes);

    CRawCall refused;
    refused.I4(0).Dispatch(&none);
    UINT argError = ~0u;
    EXPECT_EQ(DISP_E_TYPEMISMATCH, refused.Invoke(object, 8, &result, &argError));
    EXPECT_EQ(0u, argError);
    EXPECT_EQ(1u, printer.jobs.size());
    VariantClear(&name);
    VariantClear(&flag);
}

// An object that lives only while someone holds it (refs starts at 0), as one made by another
// object's getter, and gives its default value by reference into its own storage: a number as a
// VT_I4 reference, or a VARIANT reference. With its last reference it gives the storage up, and the
// storage is overwritten as freed memory is (the fill byte of the system's debug heap).
class CTemporaryObject : public dispatch_test::CStackDispatch {
public:
    CTemporaryObject(const VARIANT& value, bool asVariant) : m_asVariant(asVariant)
    {
        refs = 0;
        VariantInit(&m_storage);
        VariantCopy(&m_storage, const_cast<VARIANT*>(&value));
    }
    ~CTemporaryObject()
    {
        if (!freed) VariantClear(&m_storage);
    }
    ULONG STDMETHODCALLTYPE Release() override
    {
        if (--refs == 0) {
            VariantClear(&m_storage);
            std::memset(&m_storage, 0xDD, sizeof m_storage);
            ++freed;
        }
        return static_cast<ULONG>(refs);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                                     UINT*) override
    {
        if (id != DISPID_VALUE || !(flags & DISPATCH_PROPERTYGET) || !result) return DISP_E_MEMBERNOTFOUND;
        if (m_asVariant) {
            result->vt = VT_BYREF | VT_VARIANT;
            result->pvarVal = &m_storage;
        } else {
            result->vt = VT_BYREF | VT_I4;
            result->plVal = &m_storage.lVal;
        }
        return S_OK;
    }
    int freed = 0;

private:
    VARIANT m_storage;
    bool m_asVariant;
};

// A value an object gives by reference into its own storage is read before the object is let go:
// here each argument is an object whose value is a temporary object, which the control holds last.
TEST_F(FlarixObjectTest, ValuesGivenByReferenceAreReadWhileTheirObjectLives)
{
    VARIANT name, flag;
    VariantInit(&name);
    name.vt = VT_BSTR;
    name.bstrVal = SysAllocString(L"Receipts");
    VariantInit(&flag);
    flag.vt = VT_I4;
    flag.lVal = 1;
    CTemporaryObject nameObject(name, true), flagObject(flag, false);
    VARIANT nameObjectAsValue, flagObjectAsValue;  // the getters' results: each gives a new reference
    VariantInit(&nameObjectAsValue);
    nameObjectAsValue.vt = VT_DISPATCH;
    nameObjectAsValue.pdispVal = &nameObject;
    VariantInit(&flagObjectAsValue);
    flagObjectAsValue.vt = VT_DISPATCH;
    flagObjectAsValue.pdispVal = &flagObject;
    CValueObject printerName(&nameObjectAsValue), topLogo(&flagObjectAsValue);
    LONG port = 0;

    CRawCall call;
    call.RefI4(&port).Dispatch(&printerName).Dispatch(&topLogo).I2(0).I2(0).I2(1);
    VARIANT result;
    VariantInit(&result);
    ASSERT_EQ(S_OK, call.Invoke(object, 7, &result));
    EXPECT_EQ(0, result.lVal);
    ASSERT_EQ(1u, printer.jobs.size());
    EXPECT_EQ("Receipts", printer.jobs[0].printer);
    EXPECT_EQ((std::vector<uint8_t>{0x1C, '(', 'V', 5, 0, 3, 1, 0, 0, 1}), printer.jobs[0].bytes);
    EXPECT_EQ(1, nameObject.freed);  // taken once, and let go
    EXPECT_EQ(1, flagObject.freed);
    VariantClear(&name);
}

// Objects whose value is an object are followed through a chain of 8; a 9th is refused as an
// argument that cannot be converted, without being asked. Each object is released as often as it
// was taken.
TEST_F(FlarixObjectTest, ObjectsAreFollowedEightDeep)
{
    constexpr size_t kChain = 9;
    VARIANT values[kChain];  // chain[i]'s value is chain[i + 1] (the test's own reference), the last's is 0
    std::vector<std::unique_ptr<CValueObject>> chain;
    for (VARIANT& value : values) {
        VariantInit(&value);
        chain.push_back(std::make_unique<CValueObject>(&value));
    }
    for (size_t i = 0; i + 1 < kChain; ++i) {
        values[i].vt = VT_DISPATCH;
        values[i].pdispVal = chain[i + 1].get();
    }
    values[kChain - 1].vt = VT_I4;
    values[kChain - 1].lVal = 0;

    const struct {
        const char* what;
        size_t first;  // the argument: the chain from this object on
        HRESULT expected;
        UINT argError;
    } cases[] = {
        {"8 objects", 1, S_OK, ~0u},
        {"9 objects", 0, DISP_E_TYPEMISMATCH, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t jobsBefore = printer.jobs.size();
        std::vector<int> askedBefore;
        for (const auto& o : chain) askedBefore.push_back(o->asked);
        {
            CRawCall call;
            call.Dispatch(chain[c.first].get()).Bstr(L"P");  // PrintSample's port
            VARIANT result;
            VariantInit(&result);
            UINT argError = ~0u;
            EXPECT_EQ(c.expected, call.Invoke(object, 8, &result, &argError));
            EXPECT_EQ(c.argError, argError);
            VariantClear(&result);
        }
        EXPECT_EQ(jobsBefore + (c.expected == S_OK ? 1 : 0), printer.jobs.size());
        for (size_t i = 0; i < kChain; ++i) {
            SCOPED_TRACE(testing::Message() << "object " << i);
            EXPECT_EQ(i >= c.first && i < c.first + 8 ? 1 : 0, chain[i]->asked - askedBefore[i]);
            EXPECT_EQ(1, chain[i]->refs);
        }
    }
}

// A NaN where a number is listed is refused in every form it comes in: 64-bit or 32-bit, by value
// or by reference, and as the default value of an object (passed itself, by reference, inside a
// script variable, or as the value of another object). Objects with a number as their default
// value are taken as before.
TEST_F(FlarixObjectTest, NanIsRefusedAsANumberInEveryFormAndAsAnObjectsValue)
{
    const auto number = [](VARTYPE type, double value) {
        VARIANT v;
        VariantInit(&v);
        v.vt = type;
        if (type == VT_R4) v.fltVal = static_cast<float>(value);
        if (type == VT_R8) v.dblVal = value;
        if (type == VT_I4) v.lVal = static_cast<LONG>(value);
        return v;
    };
    const auto holding = [](IDispatch* o) {  // the test's own reference: never cleared
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_DISPATCH;
        v.pdispVal = o;
        return v;
    };
    double nan8 = NAN;
    float nan4 = NAN;
    VARIANT nanVariable = number(VT_R8, NAN);
    const VARIANT nanValue = number(VT_R8, NAN), nan4Value = number(VT_R4, NAN), zeroValue = number(VT_I4, 0),
                  oneValue = number(VT_R8, 1.0);
    CValueObject nanObject(&nanValue), nan4Object(&nan4Value), zeroObject(&zeroValue), oneObject(&oneValue);
    IDispatch* nanObjectVariable = &nanObject;
    IDispatch* zeroObjectVariable = &zeroObject;
    VARIANT nanObjectInVariable = holding(&nanObject), oneObjectInVariable = holding(&oneObject);
    const VARIANT nanObjectAsValue = holding(&nanObject);
    VARIANT selfAsValue;
    CValueObject outerObject(&nanObjectAsValue), selfObject(&selfAsValue);
    selfAsValue = holding(&selfObject);

    LONG port = 0;
    const struct {
        const char* what;
        DISPID id;
        std::function<void(CRawCall&)> build;
        HRESULT expected;
        UINT argError;  // index in the parameter array (last argument = 0)
    } cases[] = {
        // PrintSample's port, a VT_I4.
        {"64-bit NaN", 8, [&](CRawCall& c) { c.R8(NAN).Bstr(L"P"); }, DISP_E_TYPEMISMATCH, 1},
        {"32-bit NaN", 8, [&](CRawCall& c) { c.R4(NAN).Bstr(L"P"); }, DISP_E_TYPEMISMATCH, 1},
        {"64-bit NaN by reference", 8, [&](CRawCall& c) { c.RefR8(&nan8).Bstr(L"P"); }, DISP_E_TYPEMISMATCH, 1},
        {"32-bit NaN by reference", 8, [&](CRawCall& c) { c.RefR4(&nan4).Bstr(L"P"); }, DISP_E_TYPEMISMATCH, 1},
        {"NaN in a script variable", 8, [&](CRawCall& c) { c.RefVariant(&nanVariable).Bstr(L"P"); },
         DISP_E_TYPEMISMATCH, 1},
        {"object whose value is NaN", 8, [&](CRawCall& c) { c.Dispatch(&nanObject).Bstr(L"P"); },
         DISP_E_TYPEMISMATCH, 1},
        {"object whose value is a 32-bit NaN", 8, [&](CRawCall& c) { c.Dispatch(&nan4Object).Bstr(L"P"); },
         DISP_E_TYPEMISMATCH, 1},
        {"object by reference whose value is NaN", 8,
         [&](CRawCall& c) { c.RefDispatch(&nanObjectVariable).Bstr(L"P"); }, DISP_E_TYPEMISMATCH, 1},
        {"object in a script variable whose value is NaN", 8,
         [&](CRawCall& c) { c.RefVariant(&nanObjectInVariable).Bstr(L"P"); }, DISP_E_TYPEMISMATCH, 1},
        {"object whose value is an object whose value is NaN", 8,
         [&](CRawCall& c) { c.Dispatch(&outerObject).Bstr(L"P"); }, DISP_E_TYPEMISMATCH, 1},
        {"object that is its own value", 8, [&](CRawCall& c) { c.Dispatch(&selfObject).Bstr(L"P"); },
         DISP_E_TYPEMISMATCH, 1},
        // SaveOptions' bottom logo, a VT_I2.
        {"64-bit NaN flag", 7, [&](CRawCall& c) { c.RefI4(&port).Bstr(L"P").I2(0).R8(NAN).I2(0).I2(0); },
         DISP_E_TYPEMISMATCH, 2},
        {"32-bit NaN flag by reference", 7,
         [&](CRawCall& c) { c.RefI4(&port).Bstr(L"P").I2(0).RefR4(&nan4).I2(0).I2(0); }, DISP_E_TYPEMISMATCH, 2},
        {"object flag whose value is NaN", 7,
         [&](CRawCall& c) { c.RefI4(&port).Bstr(L"P").I2(0).Dispatch(&nanObject).I2(0).I2(0); },
         DISP_E_TYPEMISMATCH, 2},
        {"object flag in a script variable whose value is NaN", 7,
         [&](CRawCall& c) { c.RefI4(&port).Bstr(L"P").I2(0).RefVariant(&nanObjectInVariable).I2(0).I2(0); },
         DISP_E_TYPEMISMATCH, 2},
        // Objects with a number as their value.
        {"object whose value is 0", 8, [&](CRawCall& c) { c.Dispatch(&zeroObject).Bstr(L"P"); }, S_OK, ~0u},
        {"object by reference whose value is 0", 8,
         [&](CRawCall& c) { c.RefDispatch(&zeroObjectVariable).Bstr(L"P"); }, S_OK, ~0u},
        {"object flag in a script variable whose value is 1.0", 7,
         [&](CRawCall& c) { c.RefI4(&port).Bstr(L"P").I2(0).RefVariant(&oneObjectInVariable).I2(0).I2(0); }, S_OK,
         ~0u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t jobsBefore = printer.jobs.size();
        CRawCall call;
        c.build(call);
        VARIANT result;
        VariantInit(&result);
        UINT argError = ~0u;
        EXPECT_EQ(c.expected, call.Invoke(object, c.id, &result, &argError));
        EXPECT_EQ(c.argError, argError);
        if (c.expected == S_OK) {
            EXPECT_EQ(VT_I4, result.vt);
            EXPECT_EQ(0, result.lVal);
            EXPECT_EQ(jobsBefore + 1, printer.jobs.size());
        } else {
            EXPECT_EQ(VT_EMPTY, result.vt);
            EXPECT_EQ(jobsBefore, printer.jobs.size()) << "nothing is sent";
        }
        VariantClear(&result);
    }
    ASSERT_EQ(3u, printer.jobs.size());
    EXPECT_EQ((std::vector<uint8_t>{0x1C, '(', 'V', 5, 0, 3, 0, 1, 0, 0}), printer.jobs[2].bytes);
    EXPECT_EQ(0, port);
    EXPECT_EQ(1, nanObject.refs);  // each object is released as often as it was taken
    EXPECT_EQ(1, outerObject.refs);
    EXPECT_EQ(1, selfObject.refs);
    EXPECT_LT(selfObject.asked, 100) << "nested objects are followed only so deep";
}

TEST_F(FlarixObjectTest, BitmapInfoIsWrittenBackIntoEveryKindOfVariable)
{
    const std::wstring path = Wide(Bitmap("info.bmp", 37, 21));
    LONG info = -1, height = -1;
    VARIANT width;  // a script variable not yet assigned
    VariantInit(&width);
    CRawCall call;
    call.Bstr(path).RefI4(&info).RefI4(&height).RefVariant(&width);
    VARIANT result;
    VariantInit(&result);
    ASSERT_EQ(S_OK, call.Invoke(object, 1, &result));
    EXPECT_EQ(VT_EMPTY, result.vt);
    EXPECT_EQ(24, info);
    EXPECT_EQ(21, height);
    EXPECT_EQ(VT_I4, width.vt);
    EXPECT_EQ(37, width.lVal);

    SHORT shortHeight = -1;
    double doubleWidth = -1;
    VARIANT pathVariable;  // the path in a script variable holding text
    VariantInit(&pathVariable);
    pathVariable.vt = VT_BSTR;
    pathVariable.bstrVal = SysAllocString(path.c_str());
    CRawCall other;
    other.RefVariant(&pathVariable).I4(0).RefI2(&shortHeight).RefR8(&doubleWidth);
    ASSERT_EQ(S_OK, other.Invoke(object, 1, nullptr));
    EXPECT_EQ(21, shortHeight);
    EXPECT_EQ(37.0, doubleWidth);
    VariantClear(&pathVariable);

    // A bitmap that cannot be read gives zeros, written back too.
    LONG zeroHeight = -1, zeroWidth = -1, zeroInfo = -1;
    CRawCall missing;
    missing.Bstr(Wide(folder.Path() + "\\missing.bmp")).RefI4(&zeroInfo).RefI4(&zeroHeight).RefI4(&zeroWidth);
    ASSERT_EQ(S_OK, missing.Invoke(object, 1, nullptr));
    EXPECT_EQ(0, zeroInfo);
    EXPECT_EQ(0, zeroHeight);
    EXPECT_EQ(0, zeroWidth);
}

TEST_F(FlarixObjectTest, ConversionReturnsThePathOfTheConvertedBitmap)
{
    const std::string source = Bitmap("wide.bmp", 40, 16);
    CDispatchCaller caller;
    caller.Attach(object);
    std::string path = source;
    std::string converted;
    ASSERT_EQ(S_OK, caller.CallBstr(5, {CDispatchArg::BstrRef(path), CDispatchArg::I2(2), CDispatchArg::I2(5),
                                        CDispatchArg::I2(0), CDispatchArg::I2(1)},
                                    converted));
    EXPECT_EQ(source, path);
    ASSERT_FALSE(converted.empty());
    int32_t info = 0, height = 0, width = 0;
    ASSERT_EQ(S_OK, caller.Call(1, {CDispatchArg::Bstr(converted), CDispatchArg::I4Ref(info), CDispatchArg::I4Ref(height),
                                    CDispatchArg::I4Ref(width)}));
    EXPECT_EQ(1, info);  // one bit per pixel, turned a quarter
    EXPECT_EQ(40, height);
    EXPECT_EQ(16, width);

    // Settings out of range: an empty path, and still a text.
    VARIANT result;
    VariantInit(&result);
    CRawCall bad;
    bad.Bstr(Wide(source)).I2(7).I2(5).I2(0);
    ASSERT_EQ(S_OK, bad.Invoke(object, 3, &result));
    ASSERT_EQ(VT_BSTR, result.vt);
    EXPECT_EQ(0u, SysStringLen(result.bstrVal));
    VariantClear(&result);
}

// A name the ANSI code page cannot hold is refused as a whole: it is not turned into "?" or into
// a look-alike that names another file or printer.
TEST_F(FlarixObjectTest, TextsTheAnsiCodePageCannotHoldAreRefused)
{
    const std::string real = Bitmap("logoA.bmp", 24, 8);
    const std::wstring folderW = Wide(folder.Path());
    // U+0100 (A with macron) has "A" as its best fit in code page 1252; a cut at the zero
    // character would leave the real file's name.
    const std::wstring lookAlike = folderW + L"\\logo\u0100.bmp";
    const std::wstring cut = folderW + L"\\logoA.bmp" + std::wstring(1, L'\0') + L"x";
    const std::wstring foreign = folderW + L"\\logo\u4E00.bmp";

    for (const std::wstring& path : {lookAlike, cut, foreign}) {
        LONG info = -1, height = -1, width = -1;
        CRawCall call;
        call.Bstr(path).RefI4(&info).RefI4(&height).RefI4(&width);
        ASSERT_EQ(S_OK, call.Invoke(object, 1, nullptr));
        EXPECT_EQ(0, info);
        EXPECT_EQ(0, height);
        EXPECT_EQ(0, width);

        VARIANT result;
        VariantInit(&result);
        CRawCall convert;
        convert.Bstr(path).I2(2).I2(5).I2(0);
        ASSERT_EQ(S_OK, convert.Invoke(object, 3, &result));
        ASSERT_EQ(VT_BSTR, result.vt);
        EXPECT_EQ(0u, SysStringLen(result.bstrVal));
        VariantClear(&result);

        CRawCall upload;
        upload.I4(0).Bstr(L"Receipts").Bstr(path + L"|").I4(2).I4(5).I4(0);
        ASSERT_EQ(S_OK, upload.Invoke(object, 4, &result));
        EXPECT_EQ(4, result.lVal);  // the listed bitmap cannot be read

        CRawCall sample;
        sample.I4(0).Bstr(L"Printer" + path.substr(folderW.size() + 5));
        ASSERT_EQ(S_OK, sample.Invoke(object, 8, &result));
        EXPECT_EQ(-1, result.lVal);  // no printer of that name can be opened
    }
    EXPECT_TRUE(printer.jobs.empty());

    // The same calls with the real name reach the file and the printer.
    LONG info = 0, height = 0, width = 0;
    CRawCall call;
    call.Bstr(Wide(real)).RefI4(&info).RefI4(&height).RefI4(&width);
    ASSERT_EQ(S_OK, call.Invoke(object, 1, nullptr));
    EXPECT_EQ(8, height);
    EXPECT_EQ(24, width);
    VARIANT result;
    VariantInit(&result);
    CRawCall sample;
    sample.I4(0).Bstr(L"PrinterA.bmp");
    ASSERT_EQ(S_OK, sample.Invoke(object, 8, &result));
    EXPECT_EQ(0, result.lVal);
    ASSERT_EQ(1u, printer.jobs.size());
    EXPECT_EQ("PrinterA.bmp", printer.jobs[0].printer);
}

TEST_F(FlarixObjectTest, TheServerStaysLoadedWhileAnObjectLives)
{
    object->AddRef();
    object->Release();
    EXPECT_TRUE(ServerInUse());
    object->Release();
    object = nullptr;
    EXPECT_FALSE(ServerInUse());
    object = new CFlarixObject(printer);
    EXPECT_TRUE(ServerInUse());
}

}  // namespace
