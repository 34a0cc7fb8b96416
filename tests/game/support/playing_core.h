// A core for the bench that plays the requests a walk or a talk makes as the game plays them: entering a room, the
// activity folded over the features, the held player, the safe point, a talk asked in the game's order, a healer's
// rest, the personal views, the field tools, the home rooms of the characters and the description of a member. Every
// other request is answered and recorded as the recording core does.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/base/core_requests.h"
#include "game/base/feature.h"
#include "game/base/feature_groups.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/links/journal_links.h"
#include "game/links/league_links.h"
#include "game/links/naming_links.h"
#include "game/links/party_links.h"
#include "game/links/script_links.h"
#include "game/support/feature_bench.h"
#include "game/world/world_feature.h"

namespace yorl::test {

// A core that plays some requests as the game does and records every request that changes something, in order.
class PlayingCore final : public CoreRequests {
 public:
  // The bench whose features, state and battle the core answers from; set before the first request.
  void attach(FeatureBench& bench) { bench_ = &bench; }

  // What the feature asked, one line per request ("requestAction", "setCurrentRoom lab", ...).
  std::vector<std::string> asked;

  // The answers the core gives.
  bool startScreen = false;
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

  // Every feature's activity folded as the game folds them.
  Activity activity() const override {
    Activity held;
    for (const Feature* feature : bench_->askable()) {
      const Activity asked = feature->activity();
      held.holdsPlayer = held.holdsPlayer || asked.holdsPlayer;
      if (held.maySave && !asked.maySave) {
        held.maySave = false;
        held.saveRefusal = asked.saveRefusal;
      }
      held.maySortTeam = held.maySortTeam && asked.maySortTeam;
      held.mayOpenMap = held.mayOpenMap && asked.mayOpenMap;
    }
    return held;
  }
  bool playerHeld() const override { return bench_->editBattle().running || activity().holdsPlayer; }
  bool atStartScreen() const override { return startScreen; }
  // A point where the game may be saved, by the game's rules (no room session and no online screen here).
  bool isSafePoint() const override {
    Links& links = bench_->context().links;
    const OutputQueue& outputs = bench_->context().tools.outputs;
    if (!links.get<ScriptOperations>().scriptInteractionAllowsSave()) return false;
    if (links.get<NameEntries>().entersPlayerName()) return false;
    if (bench_->state().trade) return false;
    if (startScreen) return false;
    if (!activity().maySave) return false;
    if (bench_->editBattle().running) return false;
    if (outputs.waiting() || !outputs.pendingOutputs().empty()) return false;
    return outputs.deferredSteps().empty();
  }
  std::uint64_t stateGeneration() const override { return generation; }
  bool debugMode() const override { return debug; }

  std::string playerName() const override { return name; }
  // The player enters the room: what the last arrival still had to tell is dropped and the scripts learn of it.
  void setCurrentRoom(const std::string& room, const std::optional<PlayerTravel>&) override {
    asked.push_back("setCurrentRoom " + room);
    State& state = bench_->editState();
    if (room == state.map) return;
    bench_->feature<WorldFeature>().pendingArrival.clear();
    state.map = room;
    bench_->context().links.get<ScriptOperations>().notifyCurrentRoom();
  }
  // A talk asked in the game's order: the League's doors, the scripts, the journal's note, every feature, and the
  // world's built-in roles last.
  void interact(const Actor& character) override {
    asked.push_back("interact");
    Links& links = bench_->context().links;
    bench_->context().tools.outputs.startConversation();
    if (links.get<LeagueOperations>().leagueDoors(character)) return;
    if (links.get<ScriptOperations>().scriptActorInteraction(character, {})) return;
    links.get<JournalRecords>().noteJournalActor(character);
    for (Feature* feature : bench_->askable()) {
      if (feature->interact(character)) return;
    }
    links.get<WorldOperations>().answerByRole(character);
  }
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
  // The description of one member of a list, or the closing row's help past its end, as the game presents them.
  void presentZevuduzAt(const std::vector<Zevuduz>& list, std::int32_t index) override {
    asked.push_back("presentZevuduzAt " + std::to_string(index));
    const Toolbox& tools = bench_->context().tools;
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
      tools.outputs.present(tools.localization.text("team.help.close", "Closes this selection."), AudioEvent::MenuMove,
                            false);
      return;
    }
    tools.outputs.present(
        bench_->context().links.get<ZevuduzTexts>().describeZevuduz(list[static_cast<std::size_t>(index)]),
        AudioEvent::MenuMove, false);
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

 private:
  FeatureBench* bench_ = nullptr;
};

}  // namespace yorl::test
