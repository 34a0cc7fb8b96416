// The toolbox: what a feature may use of the game core, handed out by the game as a set of references.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/audio_event.h"
#include "core/calendar/calendar_day.h"
#include "core/localized_text.h"
#include "game/base/menu_types.h"

namespace yorl {

class Database;
class Localization;
class MenuStack;
class OutputQueue;
class Random;
class State;
struct BattleState;

// The clock service as a feature reads it.
class GameClock {
 public:
  virtual ~GameClock() = default;
  // The hour that counts in the world, 0 to 23: a multiplayer room's or a fixed clock mode's, else the local one.
  virtual std::int32_t hour() const = 0;
  // 0 morning, 1 day, 2 night.
  virtual std::int32_t dayPeriod() const = 0;
  // Today in the save's calendar zone.
  virtual CalendarDay today() const = 0;
  // Seconds since 1970.
  virtual std::int64_t unixTime() const = 0;
  // The weekday every schedule follows (0 Monday to 6 Sunday): the test weekday when set, else today's.
  virtual std::int32_t currentWeekday() const = 0;
  // 0 without a test weekday, else the fixed weekday + 1.
  virtual std::int32_t weekdayOverride() const = 0;
  // Whether the weekday digits of a schedule hold the current weekday; an empty text never matches.
  virtual bool scheduledToday(std::string_view days) const = 0;
  // Today's date as YYYYMMDD.
  virtual std::string todayText() const = 0;
  // todayText, or the empty text when the calendar fails or gives no valid date.
  virtual std::string todayCompactDate() const = 0;
};

// Every reference lives as long as the game that handed the toolbox out.
struct Toolbox {
  // The saved state of the running game.
  State& state;
  // The battle that is running, if any.
  BattleState& battle;
  // The content of the game.
  const Database& database;
  // The texts in the game's language.
  const Localization& localization;
  // The one random source of play.
  Random& random;
  const GameClock& clock;
  OutputQueue& outputs;
  MenuStack& menus;

  // The common uses of the references above, so that every group words them alike.
  // The text of a message in the game's language; `terms` names the term (a species, a room) an argument says, by
  // argument, so that the translation may follow its gender and take its forms.
  std::string localize(const std::string& key, const std::string& english,
                       std::map<std::string, std::string> arguments = {},
                       std::map<std::string, std::string> terms = {}) const;
  // Queues a text; with the cue it interrupts.
  void present(std::string text, AudioEvent cue, bool withCue) const;
  // Runs after the pending outputs queued before it are released.
  void queueStep(std::function<void()> step) const;
  // True while a battle runs.
  bool battleRunning() const;
  // The next menu to open is a confirmation: its question, "Are you sure? {action}.", is said before its focused row.
  // A confirmation opens on its safe row, so the player hears first what confirming would do.
  void askToConfirm(const std::string& action) const;
  // The same for a confirmation that words its question itself ("Really release …?").
  void askFirst(const std::string& question) const;
  // Opens a menu on its rows and announces the focused row.
  void openMenu(std::string id, std::vector<std::string> rows, std::optional<AudioEvent> cue = std::nullopt) const;
  // Binds the rows to the menu so that a change of language renders them again, then opens it.
  void openLocalizedMenu(std::string id, std::vector<LocalizedText> rows, MenuRowKindFunction rowKind = {}) const;
  // Binds the rows (or a renderer of them) to the menu and returns them rendered; the menu is not opened.
  std::vector<std::string> bindLocalizedMenu(const std::string& id, std::vector<LocalizedText> rows,
                                             MenuRowKindFunction rowKind = {}) const;
  std::vector<std::string> bindMenuRenderer(const std::string& id, std::function<std::vector<std::string>()> rows,
                                            MenuRowKindFunction rowKind = {}) const;
};

}  // namespace yorl
