// The replaceable system calls of the installer: each interface of calls has one slot holding the
// calls in use, the real ones unless tests put in others.
#pragma once

template <class Calls>
Calls*& CallsSlot()
{
    static Calls* slot = nullptr;
    return slot;
}

// The calls put in for this interface, or real when none were.
template <class Calls>
Calls& CallsInUse(Calls& real)
{
    Calls* put = CallsSlot<Calls>();
    return put ? *put : real;
}

// Puts calls in for this interface; nullptr goes back to the real ones.
template <class Calls>
void PutCallsInUse(Calls* calls)
{
    CallsSlot<Calls>() = calls;
}
