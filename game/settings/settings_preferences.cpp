// The player's preferences as the settings group offers them to the other groups.
#include "game/game.h"
#include "game/settings/settings_feature.h"

namespace yorl {

bool SettingsFeature::shiftMenuShortcuts() const { return game_.shiftMenuShortcuts(); }
bool SettingsFeature::automaticMultiplayer() const { return game_.automaticMultiplayer(); }
bool SettingsFeature::rememberMoves() const { return game_.rememberMoves(); }
bool SettingsFeature::quickSaveEnabled() const { return game_.quickSaveEnabled(); }
bool SettingsFeature::wildPersonChimeEnabled() const { return game_.wildPersonChimeEnabled(); }
bool SettingsFeature::playerChimeEnabled() const { return game_.playerChimeEnabled(); }
bool SettingsFeature::caughtHintEnabled() const { return game_.caughtHintEnabled(); }
bool SettingsFeature::ambientEnabled() const { return game_.ambientEnabled(); }
void SettingsFeature::setShiftMenuShortcuts(bool enabled) { game_.setShiftMenuShortcuts(enabled); }
void SettingsFeature::setAutomaticMultiplayer(bool enabled) { game_.setAutomaticMultiplayer(enabled); }
void SettingsFeature::setRememberMoves(bool enabled) { game_.setRememberMoves(enabled); }
void SettingsFeature::setQuickSave(bool enabled) { game_.setQuickSave(enabled); }
void SettingsFeature::setWildPersonChime(bool enabled) { game_.setWildPersonChime(enabled); }
void SettingsFeature::setPlayerChime(bool enabled) { game_.setPlayerChime(enabled); }
void SettingsFeature::setCaughtHint(bool enabled) { game_.setCaughtHint(enabled); }
void SettingsFeature::setAmbientEnabled(bool enabled) { game_.setAmbientEnabled(enabled); }
const SpeechSettings& SettingsFeature::speechSettings() const { return game_.speechSettings(); }

}  // namespace yorl
