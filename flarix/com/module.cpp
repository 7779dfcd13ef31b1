// The server's object and lock counts.
#include "module.h"

namespace flarix_com {

namespace {
// Two counters, changed and read here through interlocked calls so that threads need no lock;
// ServerInUse turns false again once creations and locks are balanced.
LONG g_objects = 0;
LONG g_locks = 0;
} // namespace

void ObjectCreated() { InterlockedIncrement(&g_objects); }
void ObjectDestroyed() { InterlockedDecrement(&g_objects); }
void ServerLocked(bool lock) { lock ? InterlockedIncrement(&g_locks) : InterlockedDecrement(&g_locks); }
bool ServerInUse() { return InterlockedCompareExchange(&g_objects, 0, 0) != 0 || InterlockedCompareExchange(&g_locks, 0, 0) != 0; }

} // namespace flarix_com
