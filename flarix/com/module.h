// The server's counts of live objects and of locks (IClassFactory::LockServer): the DLL may be
// unloaded while both are zero.
#pragma once
#include <windows.h>

namespace flarix_com {

void ObjectCreated();
void ObjectDestroyed();
void ServerLocked(bool lock);
bool ServerInUse();

} // namespace flarix_com
