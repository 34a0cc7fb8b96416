// The clock modes of the game: choosing one, the sentence that names it and the debug clock menu.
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

}  // namespace

void Game::setClockMode(std::int32_t mode) {
  // A negative mode would read as a fixed night; refuse it like any other unknown mode.
  if (mode < 0 || mode > kLastClockMode) throw std::invalid_argument("Invalid clock mode");
  state.clockMode = mode;
  present(clockModeText(), AudioEvent::MenuMove, false);
}

std::string Game::clockModeText() const {
  std::string period;
  switch (battleTimeOfDay(static_cast<std::uint32_t>(clock_.hour()))) {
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
  if (sessionHooks_.onlinePeriodSource && sessionHooks_.onlinePeriodSource()) {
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
  menus_.select(std::clamp<std::int32_t>(current, 0, kLastClockMode));
  if (!outputQueue_.outputs.empty()) outputQueue_.outputs.pop_back();
  focusedEntryText(AudioEvent::MenuMove, {});
}

}  // namespace yorl
