// Stand-ins for the speech menus and the trainer card while those files are not merged: no speech or language menu
// opens, and the trainer card says "This is not available yet.".
// Delete this file when speech_language.cpp and status_table.cpp are merged.
#include <stdexcept>

#include "game/game.h"
#include "game/settings/settings_feature.h"

namespace yorl {

namespace {

void refusePendingShare(Game& game) {
  game.present(game.localize("game.unavailable", "This is not available yet."), AudioEvent::MenuMove, false);
}

}  // namespace

std::vector<std::string> SettingsFeature::speechValueRows(const std::string&) const { return {}; }

bool SettingsFeature::markSpeechRows(const std::string&, std::vector<std::string>&) const { return false; }

std::optional<bool> SettingsFeature::rebuildSpeechMenu(const std::string&) { return std::nullopt; }

std::size_t SettingsFeature::speechOutputPosition() const { return 0; }

std::string SettingsFeature::speechOutputLabel(std::int32_t) const { return {}; }

std::vector<std::string> SettingsFeature::speechOutputRows() const { return {}; }

void SettingsFeature::openSpeechMenu() { refusePendingShare(game_); }

void SettingsFeature::openLanguageMenu() { refusePendingShare(game_); }

void SettingsFeature::openVoiceMenu() { refusePendingShare(game_); }

TableData SettingsFeature::statusTable() const { throw std::logic_error("The trainer card is not merged yet"); }

}  // namespace yorl
