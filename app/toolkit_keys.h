// What the window reads of a toolkit key event to tell one physical key from another, and the toolkit's key codes of
// the game's keys.
#pragma once

class wxKeyEvent;

namespace yorl {

// The physical key of an event: the hardware code where the toolkit gives one, so that Shift pressed or released
// while the key is down does not make it another key; else the key code. The toolkit's own repeat flag is never
// read: one toolkit version leaves it uninitialised, so a held key is told by the key-ups the window has seen
// (HeldKeys).
int hardwareKey(const wxKeyEvent& event);

// The game's key code (game/base/key_codes.h) of a toolkit key code, 0 for a key the game has no code for.
int keyCodeFromToolkit(int toolkitCode);

// The toolkit's key code of a game key code as a key event or a simulated press names it (a letter as its lower-case
// character), 0 for none; and the toolkit's modifier flags of the game's modifier bits.
int toolkitKeyCode(int code);
int toolkitModifiers(int modifiers);
// The game's modifier bits of the toolkit's modifier flags.
int modifiersFromToolkit(int flags);

}  // namespace yorl
