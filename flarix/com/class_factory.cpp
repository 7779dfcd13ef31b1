// The class factory of the Flarix control.
#include "class_factory.h"
#include "flarix_object.h"
#include "module.h"
#include <new>

namespace flarix_com {

// Gives COM clients new CFlarixObject instances through a single static factory. The factory is
// not counted or deleted itself: its references and LockServer both go to the server's lock count
// through ServerLocked, so each AddRef needs its Release.
CClassFactory& CClassFactory::Instance()
{
    static CClassFactory factory;
    return factory;
}

HRESULT CClassFactory::QueryInterface(REFIID riid, void** object)
{
    if (!object) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IClassFactory) {
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

// A held reference to the factory keeps the DLL loaded, as a lock does.
ULONG CClassFactory::AddRef()
{
    ServerLocked(true);
    return 2;
}

ULONG CClassFactory::Release()
{
    ServerLocked(false);
    return 1;
}

HRESULT CClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** object)
{
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    CFlarixObject* created = new (std::nothrow) CFlarixObject();
    if (!created) return E_OUTOFMEMORY;
    const HRESULT hr = created->QueryInterface(riid, object);
    // Drops the creator's own reference. After a successful QueryInterface the client's reference
    // keeps the object alive; after a refused riid this call lets the object go.
    created->Release();
    return hr;
}

HRESULT CClassFactory::LockServer(BOOL lock)
{
    ServerLocked(lock != FALSE);
    return S_OK;
}

} // namespace flarix_com
