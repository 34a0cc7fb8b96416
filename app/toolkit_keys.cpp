// The physical key of a toolkit key event and the translation between the toolkit's key codes and the game's.
#include "app/toolkit_keys.h"

#include <wx/event.h>

#include "game/base/key_codes.h"

namespace yorl {

namespace {

struct NamedKey {
  int toolkit;
  int game;
};

// The toolkit's named keys and the game's codes for them; the first of a game code is the one a press names.
constexpr NamedKey kNamedKeys[] = {
    {WXK_RETURN, key::kReturn},
    {WXK_NUMPAD_ENTER, key::kNumpadEnter},
    {WXK_ESCAPE, key::kEscape},
    {WXK_SPACE, key::kSpace},
    {WXK_BACK, key::kBack},
    {WXK_DELETE, key::kDelete},
    {WXK_NUMPAD_DELETE, key::kDelete},
    {WXK_HOME, key::kHome},
    {WXK_END, key::kEnd},
    {WXK_PAGEUP, key::kPageUp},
    {WXK_PAGEDOWN, key::kPageDown},
    {WXK_LEFT, key::kLeft},
    {WXK_UP, key::kUp},
    {WXK_RIGHT, key::kRight},
    {WXK_DOWN, key::kDown},
    {WXK_TAB, key::kTab},
    // The keypad's keys with NumLock off, which the key table answers as the main keys.
    {WXK_NUMPAD_HOME, key::kNumpadHome},
    {WXK_NUMPAD_END, key::kNumpadEnd},
    {WXK_NUMPAD_PAGEUP, key::kNumpadPageUp},
    {WXK_NUMPAD_PAGEDOWN, key::kNumpadPageDown},
    {WXK_NUMPAD_LEFT, key::kNumpadLeft},
    {WXK_NUMPAD_UP, key::kNumpadUp},
    {WXK_NUMPAD_RIGHT, key::kNumpadRight},
    {WXK_NUMPAD_DOWN, key::kNumpadDown},
};

}  // namespace

int hardwareKey(const wxKeyEvent& event) {
  const auto raw = static_cast<int>(event.GetRawKeyFlags());
  return raw != 0 ? raw : event.GetKeyCode();
}

int keyCodeFromToolkit(int toolkitCode) {
  for (const NamedKey& named : kNamedKeys) {
    if (named.toolkit == toolkitCode) return named.game;
  }
  if (toolkitCode >= WXK_F1 && toolkitCode <= WXK_F12) return key::f(toolkitCode - WXK_F1 + 1);
  if ((toolkitCode >= 'A' && toolkitCode <= 'Z') || (toolkitCode >= '0' && toolkitCode <= '9')) return toolkitCode;
  if (toolkitCode >= 'a' && toolkitCode <= 'z') return toolkitCode - 'a' + 'A';
  return 0;
}

int toolkitKeyCode(int code) {
  for (const NamedKey& named : kNamedKeys) {
    if (named.game == code) return named.toolkit;
  }
  if (code >= key::f(1) && code <= key::f(12)) return WXK_F1 + code - key::kF1;
  if (code >= 'A' && code <= 'Z') return code - 'A' + 'a';
  if (code >= '0' && code <= '9') return code;
  return 0;
}

int modifiersFromToolkit(int flags) {
  int modifiers = 0;
  if ((flags & wxMOD_CONTROL) != 0) modifiers |= kModifierCtrl;
  if ((flags & wxMOD_SHIFT) != 0) modifiers |= kModifierShift;
  if ((flags & wxMOD_ALT) != 0) modifiers |= kModifierAlt;
  if ((flags & wxMOD_META) != 0) modifiers |= kModifierMeta;
  return modifiers;
}

int toolkitModifiers(int modifiers) {
  int flags = 0;
  if ((modifiers & kModifierCtrl) != 0) flags |= wxMOD_CONTROL;
  if ((modifiers & kModifierShift) != 0) flags |= wxMOD_SHIFT;
  if ((modifiers & kModifierAlt) != 0) flags |= wxMOD_ALT;
  if ((modifiers & kModifierMeta) != 0) flags |= wxMOD_META;
  return flags;
}

}  // namespace yorl
