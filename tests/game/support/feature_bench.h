// A bench for one feature group: the real toolbox (state, battle, menus, outputs, clock, random) over a test
// database, the links a test registers (fakes of other groups' interfaces, or real features), and a core that records
// what the feature asked of it. A feature is built here through the same door the game builds it: a FeatureContext.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "content/database.h"
#include "core/calendar/calendar_day.h"
#include "core/localization.h"
#include "core/random.h"
#include "game/base/battle_state.h"
#include "game/base/core_requests.h"
#include "game/base/feature.h"
#include "game/base/feature_context.h"
#include "game/base/feature_links.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/toolbox.h"
#include "game/calendar/calendar_clock.h"
#include "game/support/test_content.h"

namespace yorl::test {

// A core that answers from its fields and records every request that changes something, in order.
class RecordingCore final : public CoreRequests {
 public:
  // What the feature asked, one line per request ("requestAction", "setCurrentRoom lab", ...).
  std::vector<std::string> asked;

  // The answers the core gives.
  Activity activityNow;
  bool held = false;
  bool startScreen = false;
  bool safePoint = true;
  std::uint64_t generation = 1;
  bool debug = false;
  std::string name = "Player";
  std::optional<Action> requested;
  std::int64_t lastAction = 0;
  std::optional<bool> oneDrive;

  void requestAction(Action action) override {
    requested = action;
    asked.push_back("requestAction");
  }
  bool requestHandedOver() const override { return requested.has_value(); }
  void dispatch(Action) override { asked.push_back("dispatch"); }
  std::int64_t lastActionTime() const override { return lastAction; }
  void setLastActionTime(std::int64_t seconds) override { lastAction = seconds; }
  bool consumePendingReturn() override {
    asked.push_back("consumePendingReturn");
    return false;
  }
  void cancelFrameAction() override { asked.push_back("cancelFrameAction"); }
  void newGameKeepingFrameAction() override { asked.push_back("newGameKeepingFrameAction"); }

  Activity activity() const override { return activityNow; }
  bool playerHeld() const override { return held; }
  bool atStartScreen() const override { return startScreen; }
  bool isSafePoint() const override { return safePoint; }
  std::uint64_t stateGeneration() const override { return generation; }
  bool debugMode() const override { return debug; }

  std::string playerName() const override { return name; }
  void setCurrentRoom(const std::string& room, const std::optional<PlayerTravel>&) override {
    asked.push_back("setCurrentRoom " + room);
  }
  void interact(const Actor&) override { asked.push_back("interact"); }
  std::string reserveZevuduzInstanceId() const override { return {}; }

  void openTableView(TableProvider) override { asked.push_back("openTableView"); }
  void openDetailList(std::function<std::vector<std::string>()>, std::function<std::string()>) override {
    asked.push_back("openDetailList");
  }
  bool navigationBack(const std::string& menuId) override {
    asked.push_back("navigationBack " + menuId);
    return false;
  }
  void leaveMenu() override { asked.push_back("leaveMenu"); }
  void goToReturnTarget(const std::string& menu, bool) override { asked.push_back("goToReturnTarget " + menu); }
  void presentZevuduzAt(const std::vector<Zevuduz>&, std::int32_t index) override {
    asked.push_back("presentZevuduzAt " + std::to_string(index));
  }
  void menuEntryHelp() override { asked.push_back("menuEntryHelp"); }
  void openStartMenu() override { asked.push_back("openStartMenu"); }
  void showStartMenu() override { asked.push_back("showStartMenu"); }
  void openTimeMenu() override { asked.push_back("openTimeMenu"); }

  void setWeekdayOverride(std::int32_t day) override { asked.push_back("setWeekdayOverride " + std::to_string(day)); }
  void setClockMode(std::int32_t mode) override { asked.push_back("setClockMode " + std::to_string(mode)); }
  std::string clockModeText() const override { return {}; }

  std::optional<bool> oneDriveVisible() const override { return oneDrive; }
  void setOneDriveVisible(bool visible) override { oneDrive = visible; }
  void setLanguage(const std::string& preference) override { asked.push_back("setLanguage " + preference); }

  void chooseFocusedRow() override { asked.push_back("chooseFocusedRow"); }
  bool onlineScreenActive() const override { return false; }

  void clearBattleRecord() override { asked.push_back("clearBattleRecord"); }

  bool sessionChoice(const std::string&, int) override { return false; }
  void openSlotsAgain() override { asked.push_back("openSlotsAgain"); }
  void openBackupsMenu(std::vector<std::string>) override { asked.push_back("openBackupsMenu"); }

  std::shared_ptr<const BattlePresentationState> battlePresentationSnapshot() const override { return nullptr; }
  void keepOnlineMenuLabels(std::vector<LocalizedText>) override {}
  void forgetMovesFromProfile() override {}

  TableViewState* openTable() const override { return nullptr; }
  void renderTable() override { asked.push_back("renderTable"); }
  void closeTable() override { asked.push_back("closeTable"); }
};

// The base of a fake another group offers through the links: a feature that owns no menu. A fake derives from it
// and from the interfaces it stands in for.
class LinkFake : public Feature {
 public:
  std::span<const MenuIdPattern> menuIds() const override { return {}; }
  bool choose(const std::string&, int) override { return false; }
};

class FeatureBench {
 public:
  // The database is referred to and must outlive the bench; its localization, copied, is the game's language.
  explicit FeatureBench(const Database& database)
      : database_(database),
        localization_(database.localization),
        clock_(ClockSources{state_, onlinePeriod_, hourClock_, dayClock_, secondsClock_, {}}),
        outputs_(hosts_, localization_),
        menus_(hosts_, outputs_, localization_),
        context_{Toolbox{state_, battle_, database_, localization_, seat_, clock_, outputs_, menus_}, Links(features_),
                 core_, core_, core_} {
    hosts_.menus = &menus_;
    hosts_.features = &features_;
  }
  // A bench whose features ask `core` instead of the recording one: a test's own core that plays some requests the
  // way the game does (support/playing_core.h). The core must outlive the bench.
  FeatureBench(const Database& database, CoreRequests& core)
      : database_(database),
        localization_(database.localization),
        clock_(ClockSources{state_, onlinePeriod_, hourClock_, dayClock_, secondsClock_, {}}),
        outputs_(hosts_, localization_),
        menus_(hosts_, outputs_, localization_),
        context_{Toolbox{state_, battle_, database_, localization_, seat_, clock_, outputs_, menus_}, Links(features_),
                 core, core, core} {
    hosts_.menus = &menus_;
    hosts_.features = &features_;
  }
  FeatureBench(const FeatureBench&) = delete;
  FeatureBench& operator=(const FeatureBench&) = delete;

  // The context every feature built on the bench is handed.
  FeatureContext& context() { return context_; }
  const Toolbox& tools() const { return context_.tools; }
  RecordingCore& core() { return core_; }
  ScriptedRandom& random() { return random_; }

  // Builds a feature the way the game does, from the context and its further arguments, and registers it.
  template <class FeatureType, class... Arguments>
  FeatureType& build(Arguments&&... arguments) {
    return add(std::make_unique<FeatureType>(context_, std::forward<Arguments>(arguments)...));
  }
  // Registers a fake (a LinkFake offering the interfaces a test needs) for the links to find.
  template <class Fake, class... Arguments>
  Fake& link(Arguments&&... arguments) {
    return add(std::make_unique<Fake>(std::forward<Arguments>(arguments)...));
  }

  // What the tests set up of the game's state.
  const State& state() const { return state_; }
  void setRoom(std::string room) { state_.map = std::move(room); }
  void setMoney(std::int32_t money) { state_.money = money; }
  void setParty(std::vector<Zevuduz> party) { state_.party = std::move(party); }
  void setFlags(std::set<std::string> flags) { state_.flags = std::move(flags); }
  void setFlag(const std::string& flag, bool on = true) {
    if (on) {
      state_.flags.insert(flag);
    } else {
      state_.flags.erase(flag);
    }
  }
  void setDefeated(const std::string& trainer, bool beaten = true) {
    if (beaten) {
      state_.defeated.insert(trainer);
    } else {
      state_.defeated.erase(trainer);
    }
  }
  void setDefeated(std::set<std::string> trainers) { state_.defeated = std::move(trainers); }
  void setPlayerName(std::string name) { state_.playerName = std::move(name); }
  void setStorage(std::vector<Zevuduz> boxed) { state_.storage = std::move(boxed); }
  void setTrainerId(std::uint32_t id) { state_.trainerId = id; }
  void setDaycare(std::vector<Zevuduz> members) { state_.daycare = std::move(members); }
  void setNursery(std::vector<Zevuduz> eggs) { state_.nursery = std::move(eggs); }
  void setBreedingSteps(std::int32_t steps) { state_.breedingSteps = steps; }
  void setHeld(const std::string& item, std::int32_t count) { state_.inventory[item] = count; }
  // "auto", "en" or "de", as the language setting gives it.
  void setLanguage(const std::string& preference) { localization_.setLanguagePreference(preference); }
  // The clock: the hour of the world, today and the seconds since 1970.
  void setHour(int hour) { hour_ = hour; }
  void setToday(CalendarDay day) { today_ = day; }
  // A calendar that cannot tell the day: reading it throws.
  void failCalendar() { calendarFails_ = true; }

  // Confirms a row of the open menu as the game does: the features that own the menu are asked in list order until
  // one handles the choice.
  void choose(int row) {
    menus_.select(row);
    const std::string id = menus_.current();
    if (id.empty()) return;
    if (row < 0 || static_cast<std::size_t>(row) >= menus_.rows().size()) {
      throw std::runtime_error("This selection is no longer available. Open the menu again.");
    }
    for (const auto& feature : features_) {
      if (feature->owns(id) && feature->choose(id, row)) return;
    }
  }

  // The texts presented since the last take, in order, empty texts left out.
  std::vector<std::string> texts() {
    std::vector<std::string> said;
    for (const GameOutput& output : outputs_.take()) {
      if (!output.text.empty()) said.push_back(output.text);
    }
    return said;
  }
  // Runs the deferred steps in order, as the window does once the texts before them were spoken.
  void runSteps() {
    while (!outputs_.deferredSteps().empty()) outputs_.takeStep()();
  }

  // What the tests that build several groups together need: another random source seated for a stretch (nullptr
  // seats the bench's own again), a feature registered in the order the test chooses, the language's texts
  // replaced as the game replaces them when it installs a package view, and the game's state and battle record
  // for the tests that set them up directly.
  void seatRandom(Random* random) { seat_ = random != nullptr ? random : &random_; }
  template <class FeatureType>
  FeatureType& adopt(std::unique_ptr<FeatureType> feature) {
    return add(std::move(feature));
  }
  void setLocalization(const Localization& localization) { localization_ = localization; }
  State& editState() { return state_; }
  BattleState& editBattle() { return battle_; }
  Localization& editLocalization() { return localization_; }
  // A calendar of the test's own, one that throws the error a test expects for instance.
  void setDayClock(std::function<CalendarDay()> clock) { dayClock_ = std::move(clock); }
  // The seconds since 1970 of the test's own, a clock the test moves for instance.
  void setSecondsClock(std::function<std::int64_t()> clock) { secondsClock_ = std::move(clock); }
  // The registered feature of this class; std::logic_error when none is.
  template <class FeatureType>
  FeatureType& feature() {
    for (const auto& registered : features_) {
      if (auto* found = dynamic_cast<FeatureType*>(registered.get())) return *found;
    }
    throw std::logic_error("no such feature on the bench");
  }
  // The registered features, in the order they are asked.
  std::vector<const Feature*> registered() const {
    std::vector<const Feature*> listed;
    for (const auto& feature : features_) listed.push_back(feature.get());
    return listed;
  }

  // The registered features to ask, in order (a test's own core asks them as the game does).
  std::vector<Feature*> askable() const {
    std::vector<Feature*> listed;
    for (const auto& feature : features_) listed.push_back(feature.get());
    return listed;
  }

 private:
  // What the game answers around a menu opening and the output queue: nothing of another group here.
  struct Hosts final : MenuStack::Host, OutputQueue::Host {
    void menuOpening(const std::string&) override {}
    void menuSwitching(const std::string&) override {}
    void menuOpened() override {}
    // As the game answers: from the roles the bench's features give their menus.
    bool asksQuestion(const std::string& id) const override {
      for (const auto& feature : *features) {
        for (const MenuIdPattern& pattern : feature->menuIds()) {
          if (pattern.matches(id) &&
              (hasRole(pattern.role, MenuRole::Question) || hasRole(pattern.role, MenuRole::Confirmation)))
            return true;
        }
      }
      return false;
    }
    std::shared_ptr<const BattlePresentationState> battleSnapshot() const override { return nullptr; }
    void transientOutputsPruned() override {}
    void deferredStepRan() override {}
    bool menuOpen() const override { return menus != nullptr && !menus->current().empty(); }
    const MenuStack* menus = nullptr;
    const std::vector<std::unique_ptr<Feature>>* features = nullptr;
  };

  template <class FeatureType>
  FeatureType& add(std::unique_ptr<FeatureType> feature) {
    FeatureType& added = *feature;
    features_.push_back(std::move(feature));
    return added;
  }

  const Database& database_;
  Localization localization_;
  State state_;
  BattleState battle_;
  ScriptedRandom random_;
  // The toolbox draws through the seat: the bench's scripted source unless a test seats another.
  RandomSeat seat_{&random_};
  int hour_ = 12;
  CalendarDay today_{2024, 5, 13, 0};
  std::function<std::optional<std::int64_t>()> onlinePeriod_;
  std::function<int()> hourClock_ = [this] { return hour_; };
  bool calendarFails_ = false;
  std::function<CalendarDay()> dayClock_ = [this] {
    if (calendarFails_) throw std::runtime_error("no calendar");
    return today_;
  };
  std::function<std::int64_t()> secondsClock_ = [] { return std::int64_t{1700000000}; };
  CalendarClock clock_;
  Hosts hosts_;
  OutputQueue outputs_;
  MenuStack menus_;
  std::vector<std::unique_ptr<Feature>> features_;
  RecordingCore core_;
  FeatureContext context_;
};

}  // namespace yorl::test
