// The events group: the week calendar and the event characters, the partner contest, the catching contest and the
// fishing cup, the radio password show with its hosts, the daily swarm and the Ranger Report.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/tables/world_records.h"
#include "core/localized_text.h"
#include "game/base/feature.h"
#include "game/base/feature_context.h"
#include "game/base/feature_groups.h"
#include "game/events/partner_contest.h"
#include "game/links/events_links.h"

namespace yorl {

class Localization;
struct LocalEvent;
struct RadioProgram;
struct RadioWordGroup;

// What the player picked in a talk with a password-show host; not saved.
struct RadioShowSession {
  std::array<std::string, 3> answers;
  std::string host;
  std::string day;
  std::string expected;
  std::string chosen;
  std::string prizeItem;
  std::int32_t chosenAnswer = 0;
  std::int32_t chosenPrize = 0;
  std::int32_t prizeCost = 0;
};

// Today's broadcast of a show: the broadcast index and the index of its password word.
struct RadioBroadcastOfDay {
  std::size_t broadcast = 0;
  std::size_t word = 0;
};

// The prefix of one kind ("points", "attempt", "heard") of a show's progress flags.
std::string radioShowKeyPrefix(const std::string& show, const std::string& kind);
// The answer token of word 0 to 2 of a broadcast; std::out_of_range beyond.
std::string radioAnswerToken(const RadioWordGroup& broadcast, std::size_t word);
// The word's world text in the localization's language.
std::string radioShowWord(const Localization& localization, const std::string& show, const RadioWordGroup& broadcast,
                          std::size_t word);
// The broadcast of a show with that many broadcasts on the day so many days after 1970-01-01.
RadioBroadcastOfDay radioBroadcastOnDay(std::int64_t days, std::size_t broadcasts);
class EventsFeature final : public Feature,
                            public RadioBroadcasts,
                            public EventCalendar,
                            public PartnerContestStatus,
                            public DailySwarms {
 public:
  explicit EventsFeature(FeatureContext& context) : tools_(context.tools), links_(context.links) {}

  // Feature
  std::span<const MenuIdPattern> menuIds() const override;
  bool interact(const Actor& actor) override;
  bool choose(const std::string& menuId, int row) override;
  bool help(const std::string& menuId, int row) override;
  bool back(const std::string& menuId) override;
  // Ends a partner contest and forgets the host conversation.
  void reset() override;
  // A running partner contest holds the player and refuses saving.
  Activity activity() const override;
  // The calendar follows the clock: its rows are made anew at every action.
  void refreshRows(const std::string& menuId, MenuRefresh moment) override;
  // A running partner contest lets only back (which cancels it) and reading the screen through.
  bool holdAction(Action action) override;

  // RadioBroadcasts
  std::string rangerReportText() override;
  void hearRadioShow(const std::string& show) override { listenRadioShow(show); }
  std::string radioShowText(const std::string& show) override;

  // EventCalendar
  std::vector<LocalizedText> eventCalendarEntries() const override;
  void contestCatchScore(const Zevuduz& caught) override;
  std::string todaysSwarm() const override;
  bool festivalUsedToday(const std::string& festival) const override;
  void markFestivalToday(const std::string& festival) override;

  // PartnerContestStatus
  bool partnerContestRunning() const override { return partner_.running(); }

  // DailySwarms (daily_swarm.cpp)
  std::vector<EncounterSlot> applyDailySwarm(const std::string& room, std::vector<EncounterSlot> table) const override;

  PartnerContest& partnerContest() { return partner_; }
  RadioShowSession& radioSession() { return session_; }

  // ---- event characters and the calendar (event_calendar.cpp) ----
  bool eventInteraction(const Actor& actor);
  void openEventMenu(const std::string& id, std::vector<LocalizedText> rows);
  // Opens "event:<id>" for a partner, bug or fish event; std::out_of_range for an unknown event.
  void openEventEntryMenu(const std::string& eventId);
  bool eventChoice(const std::string& menuId, int row);
  std::string eventDaysText(const LocalEvent& event) const;
  // The name of the first weekday after today on which the event is held: a week on when only today's weekday holds
  // it; empty for an event without a weekday.
  std::string nextEventDayText(const LocalEvent& event) const;
  // Place, prize and first ribbon of a contest score.
  void announceContestResult(const std::string& eventId, std::int32_t score);

  // ---- the partner contest (partner_round.cpp) ----
  void partnerMenu();
  void partnerMoveHelp();

  // ---- the catching contest and the fishing cup (catch_contest.cpp) ----
  bool lacksOwnBalls() const;

  // ---- the password show (password_show.cpp, password_menus.cpp) ----
  bool radioShowOpen(const std::string& show) const;
  std::optional<RadioBroadcastOfDay> todaysRadioBroadcast(const RadioProgram& show) const;
  std::int32_t radioShowPoints(const std::string& show) const;
  void setRadioShowPoints(const std::string& show, std::int32_t points);
  bool radioShowAnsweredToday(const std::string& show) const;
  void listenRadioShow(const std::string& show);
  bool razizInteraction(const Actor& actor);
  void razizMenu(const std::string& kind);
  bool razizChoice(const std::string& menuId, int row);
  bool radioShowHelp();
  // The help of the focused row of an "event:" menu; true when it answered, only for a row inside the menu.
  bool eventMenuHelp(const std::string& menuId, int row);
  bool radioShowBack();
  void backToChosenRow(const std::string& kind);

 private:
  const Actor* eventCharacter(const std::string& eventId, const LocalEvent& event) const;
  std::string readDay(std::int32_t day) const;
  void hintChoice(const std::string& eventId, const LocalEvent& event, int row);
  void hintInteraction(const Actor& actor, const LocalEvent& event);
  void partnerEntryChoice(const std::string& eventId, const LocalEvent& event, int row);
  void partnerPick(int row);
  void partnerRoundChoice(int row);
  void contestEntryChoice(const std::string& eventId, const LocalEvent& event, int row);
  void enterContest(const std::string& eventId, const LocalEvent& event);
  bool hostReachable() const;
  void openRadioShowMenu(const std::string& menuId, std::vector<LocalizedText> rows);
  void answerChoice(int row);
  void submitAnswer();
  void collectPrize();
  void say(const std::string& text);
  std::string render(const LocalizedText& text) const { return text.render(localization()); }
  const Localization& localization() const;

  Toolbox tools_;
  Links links_;
  PartnerContest partner_;
  RadioShowSession session_;
};

}  // namespace yorl
