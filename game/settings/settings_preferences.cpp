// The player's preferences, kept as option flags of the state; absence of a flag is always the default.
#include "game/base/output_queue.h"
#include "game/settings/option_flags.h"
#include "game/settings/settings_feature.h"

namespace yorl {

// For this and the next three preferences the flag means "on", so a state without flags has them
// switched off.
bool SettingsFeature::shiftMenuShortcuts() const { return hasOptionFlag(tools_.state, kShiftMenuShortcutsFlag); }
bool SettingsFeature::automaticMultiplayer() const { return hasOptionFlag(tools_.state, kAutomaticMultiplayerFlag); }
bool SettingsFeature::rememberMoves() const { return hasOptionFlag(tools_.state, kRememberMovesFlag); }
bool SettingsFeature::quickSaveEnabled() const { return hasOptionFlag(tools_.state, kQuickSaveFlag); }
// From here on the flag means "off" and the answer is negated: without the flag the chimes, the
// hint and the observations are on.
bool SettingsFeature::wildPersonChimeEnabled() const { return !hasOptionFlag(tools_.state, kNoWildPersonChimeFlag); }
bool SettingsFeature::playerChimeEnabled() const { return !hasOptionFlag(tools_.state, kNoPlayerChimeFlag); }
bool SettingsFeature::caughtHintEnabled() const { return !hasOptionFlag(tools_.state, kNoCaughtHintFlag); }
bool SettingsFeature::ambientEnabled() const { return !hasOptionFlag(tools_.state, kAmbientDisabledFlag); }

// Writes the flag as given, matching its getter; the same holds for the next three setters.
void SettingsFeature::setShiftMenuShortcuts(bool enabled) {
  setOptionFlag(tools_.state, kShiftMenuShortcutsFlag, enabled);
}
void SettingsFeature::setAutomaticMultiplayer(bool enabled) {
  setOptionFlag(tools_.state, kAutomaticMultiplayerFlag, enabled);
}
void SettingsFeature::setRememberMoves(bool enabled) { setOptionFlag(tools_.state, kRememberMovesFlag, enabled); }
void SettingsFeature::setQuickSave(bool enabled) { setOptionFlag(tools_.state, kQuickSaveFlag, enabled); }
// Negated like its getter, so switching the chime on erases the flag and switching it off inserts
// it. Dropping the negation on one side only would make the setting read back reversed.
void SettingsFeature::setWildPersonChime(bool enabled) {
  setOptionFlag(tools_.state, kNoWildPersonChimeFlag, !enabled);
}
void SettingsFeature::setPlayerChime(bool enabled) { setOptionFlag(tools_.state, kNoPlayerChimeFlag, !enabled); }
void SettingsFeature::setCaughtHint(bool enabled) { setOptionFlag(tools_.state, kNoCaughtHintFlag, !enabled); }

// Unlike the other setters this one also touches the output queue, and it does so on every call,
// whether the setting is turned on, turned off or left as it was.
void SettingsFeature::setAmbientEnabled(bool enabled) {
  setOptionFlag(tools_.state, kAmbientDisabledFlag, !enabled);
  // The quiet period of the occasional observations starts again.
  tools_.outputs.prune();
}

}  // namespace yorl
