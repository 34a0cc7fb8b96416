// What the window reads of a toolkit key event to tell one physical key from another.
#pragma once

class wxKeyEvent;

namespace yorl {

// The physical key of an event: the hardware code where the toolkit gives one, so that Shift pressed or released
// while the key is down does not make it another key; else the key code. The toolkit's own repeat flag is never
// read: one toolkit version leaves it uninitialised, so a held key is told by the key-ups the window has seen
// (HeldKeys).
int hardwareKey(const wxKeyEvent& event);

}  // namespace yorl
