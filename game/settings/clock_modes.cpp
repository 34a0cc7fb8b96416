// The clock modes of the game: choosing one, the sentence that names it and the debug clock menu and its feature.
#include <algorithm>
#include <array>
#include <stdexcept>

#include "content/battle_time.h"
#include "game/game.h"
#include "game/settings/clock_menu.h"

namespace yorl {

namespace {

struct ClockModeRow {
  const char* key;
  const char* english;
};

// Row i of the time menu selects clock mode i.
constexpr std::array<ClockModeRow, 4> kClockModeRows{{
    {"time.menu.local", "Use the local clock"},
    {"time.menu.morning", "Set morning"},
    {"time.menu.day", "Set daytime"},
    {"time.menu.night", "Set night"},
}};

constexpr std::int32_t kLastClockMode = 3;

}  // namespace

void Game::setClockMode(std::int32_t mode) {
  // A negative mode would read as a fixed night; refuse it like any other unknown mode.
  if (mode < 0 || mode > kLastClockMode) throw std::invalid_argument("Invalid clock mode");
  state.clockMode = mode;
  present(clockModeText(), AudioEvent::MenuMove, false);
}

std::string Game::clockModeText() const {
  std::string period;
  switch (battleTimeOfDay(static_cast<std::uint32_t>(currentHour()))) {
    case gen4::TimeOfDay::Morning:
      period = localize("time.morning", "morning");
      break;
    case gen4::TimeOfDay::Day:
    case gen4::TimeOfDay::Evening:
      period = localize("time.day", "day");
      break;
    case gen4::TimeOfDay::Night:
    case gen4::TimeOfDay::LateNight:
      period = localize("time.night", "night");
      break;
  }
  if (onlinePeriodSource && onlinePeriodSource()) {
    return localize("time.online_result", "Time of day: {period}, synchronized online. Each phase lasts three hours.",
                    {{"period", period}});
  }
  if (state.clockMode != 0) return localize("time.fixed_result", "Time of day: {period}, fixed.", {{"period", period}});
  return localize("time.local_result", "Time of day: {period}, using the local clock.", {{"period", period}});
}

void Game::timeMenu() {
  if (!debugMode) return;
  const std::int32_t current = state.clockMode;
  std::vector<LocalizedText> labels;
  for (std::size_t row = 0; row < kClockModeRows.size(); ++row) {
    const ClockModeRow entry = kClockModeRows[row];
    const bool selected = static_cast<std::int32_t>(row) == current;
    labels.emplace_back([entry, selected](const Localization& l) {
      std::string text = l.text(entry.key, entry.english);
      return selected ? l.text("settings.entry.selected", "{entry}, selected", {{"entry", text}}) : text;
    });
  }
  std::vector<std::string> rendered = bindLocalizedMenu("time", std::move(labels));
  openMenu("time", std::move(rendered), AudioEvent::MenuMove);
  // The first thing spoken is the active mode, not the top row that opening the menu announced.
  menus_.selection = std::clamp<std::int32_t>(current, 0, kLastClockMode);
  if (!outputQueue_.outputs.empty()) outputQueue_.outputs.pop_back();
  focusedEntryText(AudioEvent::MenuMove, {});
}

std::span<const MenuIdPattern> ClockMenuFeature::menuIds() const {
  static constexpr MenuIdPattern kMenus[] = {menuNamed("time", MenuRole::Root | MenuRole::SettingsSubmenu)};
  return kMenus;
}

// The local time row and the fixed times of day.
bool ClockMenuFeature::help(const std::string&, int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= game_.menus().rows.size()) return false;
  game_.present(row == 0 ? game_.localize("time.help.local",
                                          "Uses the current local time. Morning is from 04:00 to 10:00, day from "
                                          "10:00 to 20:00, and night from 20:00 to 04:00.")
                         : game_.localize("time.help.fixed",
                                          "Fixes the time of day for testing. Encounters, outdoor descriptions and "
                                          "time-dependent evolutions use this time."),
                AudioEvent::MenuMove, false);
  return true;
}

// A confirmed row of the "time" menu: that clock mode, the menu again, then the clock text (debug mode only).
bool ClockMenuFeature::choose(const std::string&, int row) {
  if (!game_.debugMode || row < 0 || row > kLastClockMode) return true;
  game_.state.clockMode = row;
  game_.timeMenu();
  game_.present(game_.clockModeText(), AudioEvent::MenuMove, false);
  return true;
}

}  // namespace yorl
