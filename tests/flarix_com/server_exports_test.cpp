// Flarix.ocx loaded as COM loads an in-process server: its four undecorated entry points, the
// class object of its one class, and DllCanUnloadNow's answer while objects or the factory live.
#include "flarix_class.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <string>

namespace {

using GetClassObjectFn = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
using CanUnloadNowFn = HRESULT(STDAPICALLTYPE*)();

// Loads the control straight from its file, without the registry, and hands its class object and
// unload entry points to the tests. TearDown frees the library, so a test must release its factory
// and objects first; their code would be gone afterwards.
class ServerExports : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t exe[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, exe, MAX_PATH);
        std::wstring path = exe;
        // The +1 keeps the separator. With no separator find_last_of returns npos, which wraps to
        // 0 and leaves the bare file name.
        path = path.substr(0, path.find_last_of(L"\\/") + 1) + L"Flarix.ocx";
        module = LoadLibraryW(path.c_str());
        ASSERT_NE(nullptr, module) << "Flarix.ocx beside the test program";
        getClassObject = reinterpret_cast<GetClassObjectFn>(
            reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject")));
        canUnloadNow =
            reinterpret_cast<CanUnloadNowFn>(reinterpret_cast<void*>(GetProcAddress(module, "DllCanUnloadNow")));
        ASSERT_NE(nullptr, getClassObject);
        ASSERT_NE(nullptr, canUnloadNow);
    }
    void TearDown() override
    {
        if (module) FreeLibrary(module);
    }

    HMODULE module = nullptr;
    GetClassObjectFn getClassObject = nullptr;
    CanUnloadNowFn canUnloadNow = nullptr;
};

TEST_F(ServerExports, RegistrationEntryPointsAreExportedUndecorated)
{
    // The entry points are looked up by plain name, so a decorated export would give null. They
    // are not called, so the registry stays untouched.
    EXPECT_NE(nullptr, GetProcAddress(module, "DllRegisterServer"));
    EXPECT_NE(nullptr, GetProcAddress(module, "DllUnregisterServer"));
}

TEST_F(ServerExports, TheClassObjectMakesDispatchObjectsOfItsOneClassOnly)
{
    // A non-null start value shows that the refused call really clears the pointer; persist below
    // works the same way.
    void* other = reinterpret_cast<void*>(1);
    EXPECT_EQ(CLASS_E_CLASSNOTAVAILABLE, getClassObject(IID_IDispatch, IID_IClassFactory, &other));
    EXPECT_EQ(nullptr, other);

    IClassFactory* factory = nullptr;
    ASSERT_EQ(S_OK, getClassObject(flarix_com::kClsidFlarix, IID_IClassFactory, reinterpret_cast<void**>(&factory)));
    IUnknown* object = nullptr;
    // Any non-null outer object asks for aggregation, so the factory itself serves as one.
    EXPECT_EQ(CLASS_E_NOAGGREGATION,
              factory->CreateInstance(reinterpret_cast<IUnknown*>(factory), IID_IUnknown,
                                      reinterpret_cast<void**>(&object)));
    EXPECT_EQ(nullptr, object);

    IDispatch* dispatch = nullptr;
    ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&dispatch)));
    IUnknown* persist = reinterpret_cast<IUnknown*>(1);
    EXPECT_EQ(E_NOINTERFACE, dispatch->QueryInterface(IID_IPersist, reinterpret_cast<void**>(&persist)));
    EXPECT_EQ(nullptr, persist);
    UINT typeInfos = 99;
    EXPECT_EQ(S_OK, dispatch->GetTypeInfoCount(&typeInfos));
    EXPECT_EQ(0u, typeInfos);

    // The DLL stays while the factory or an object is held.
    EXPECT_EQ(S_FALSE, canUnloadNow());
    factory->Release();
    // The factory is gone, so the dispatch object alone must hold the server now.
    EXPECT_EQ(S_FALSE, canUnloadNow());
    dispatch->Release();
    EXPECT_EQ(S_OK, canUnloadNow());
}

TEST_F(ServerExports, AHeldFactoryOrALockKeepsTheServerLoaded)
{
    IClassFactory* factory = nullptr;
    ASSERT_EQ(S_OK, getClassObject(flarix_com::kClsidFlarix, IID_IClassFactory, reinterpret_cast<void**>(&factory)));
    EXPECT_EQ(S_FALSE, canUnloadNow());
    EXPECT_EQ(S_OK, factory->LockServer(TRUE));
    factory->Release();
    // Neither a factory nor an object is left here; the lock alone keeps the answer at S_FALSE.
    EXPECT_EQ(S_FALSE, canUnloadNow());
    ASSERT_EQ(S_OK, getClassObject(flarix_com::kClsidFlarix, IID_IClassFactory, reinterpret_cast<void**>(&factory)));
    // The lock counts for the whole server, not for the factory that took it, so a second factory
    // can undo it.
    EXPECT_EQ(S_OK, factory->LockServer(FALSE));
    factory->Release();
    EXPECT_EQ(S_OK, canUnloadNow());
}

}  // namespace
