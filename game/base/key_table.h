// The one table of the window's keys: for a key and the modifiers held, the game's action it fires, the window's own
// command it runs, or the letter it offers to the menu's letter search, and what the key does in the room's text prompt
// and in the chat window. The main window's key handler, the prompt, the chat window, the headless key walk and the
// window walk all read it, so a key added here is handled and walked alike.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/base/action.h"
#include "game/base/key_codes.h"

namespace yorl {

// What the window does with a key of the table.
enum class KeyHanding {
  // Fires the row's action.
  Action,
  // A typed letter: the open menu's letter search first, then the row's action where it has one.
  Letter,
  // The window's load command, refused in words while a message waits.
  Load,
  // Opens or focuses the chat window.
  ChatWindow,
  // Switches to the chat window while it is shown; without it the key has no use.
  ChatSwitch,
  // Opens the feedback form.
  Feedback,
  // A key without use in the main window: it answers with the no-effect sound.
  NoEffect,
};

// What a key does in the room's text prompt. The numbers are the multiplayer session's editing codes (its editText).
enum class PromptEdit : int {
  CaretLeft = 0,
  CaretRight = 1,
  LineStart = 2,
  LineEnd = 3,
  DeleteBefore = 4,
  DeleteAfter = 5,
  Send = 6,
  Close = 7,
  // Says the prompt again: where the player stands, as the key would reach nothing in the game behind it.
  SayAgain = 8,
};

constexpr int promptEditCode(PromptEdit edit) { return static_cast<int>(edit); }

// What the chat window does with a key of the table; a key without one belongs to the window's focused control.
enum class ChatKey {
  None,
  // Hides the window; the game takes the focus back.
  Hide,
  // Hands the focus back to the game and leaves the window shown.
  BackToGame,
  // Hands the row's action to the main window (the channel, a recent line, the player list).
  Action,
  // Sends from the message field; on the channel choice (without modifiers) says the choice.
  Enter,
};

// What the repeated events of a held key do.
enum class KeyRepeat {
  // Nothing: they are taken without effect.
  Once,
  // They fire again, as the first press did.
  Again,
  // They fire again only in a menu that uses Left and Right itself; elsewhere they are taken without effect.
  Sideways,
};

struct KeyBinding {
  // The chord as the controls card names it: "Up", "Ctrl+F5", "Alt+1", "Shift+C", "Return".
  std::string name;
  // A key code of key_codes.h.
  int code = 0;
  // The modifier bits that are held.
  int modifiers = 0;
  // Modifier bits that may be held or not (Shift on most plain keys).
  int optional = 0;
  KeyHanding handing = KeyHanding::Action;
  // The action fired (for a letter: once the letter search did not take it); none for a letter with no action.
  std::optional<Action> action;
  KeyRepeat repeat = KeyRepeat::Once;
  // The key reaches its row while the room's text prompt is open; every other key edits or reads the prompt.
  bool passesPrompt = false;
  // The edit the key makes in the room's text prompt; a key without one types its character there, or (a chord, or a
  // key that types none) says the prompt again.
  std::optional<PromptEdit> promptEdit;
  ChatKey chat = ChatKey::None;
  // The row is handled by the rule of the row before it (a letter without an action of its own, the Ctrl form of a
  // game letter, a key of the numeric keypad, Alt with a further digit): the walks press the first row of such a run
  // for all of it, and the keypad's rows where they walk the keypad (numpadKeys).
  bool likeBefore = false;
};

// Every row: the window's own keys and those the room's prompt lets through first, then the chords with modifiers,
// then the plain keys.
std::span<const KeyBinding> keyBindings();

// The row the key reaches with exactly these modifiers held, else the row whose optional modifiers cover the extra
// ones; none for a key the window passes on (to the toolkit: Alt+F4, the menu bar's Alt, Ctrl+C in a field).
const KeyBinding* keyBinding(int code, int modifiers);

// The row of that name, or none.
const KeyBinding* keyBindingNamed(std::string_view name);

// The action the main window fires for the key with these modifiers held, as its row names it, for code that presses
// keys as the window hands them on; throws std::invalid_argument for a key whose row fires none.
Action actionOfKey(int code, int modifiers = 0);

// The key codes of the numeric keypad's keys that act as main keys, each with the main key it acts as.
struct NumpadKey {
  int numpad;
  int main;
};
std::span<const NumpadKey> numpadKeys();

// The name of a chord as the rows spell it ("Ctrl+Shift+Return", "F5", "PageDown").
std::string chordName(int code, int modifiers);

}  // namespace yorl
