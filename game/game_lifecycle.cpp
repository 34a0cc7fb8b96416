// The game object's construction, new game, the installation of a loaded state and the save-point checks.
#include <random>
#include <set>
#include <stdexcept>

#include "core/calendar/calendar_zone.h"
#include "core/utf8.h"
#include "game/base/content_access.h"
#include "game/base/feature_groups.h"
#include "game/base/terms.h"
#include "game/game.h"
#include "game/league/league_rules.h"
#include "game/links/battle_links.h"
#include "game/links/league_links.h"
#include "game/links/multiplayer_links.h"
#include "game/links/script_links.h"
#include "game/links/settings_links.h"
#include "game/naming/name_entry.h"
#include "script/environment/script_environment.h"

namespace yorl {

namespace {

// Builds the game, replaces its state with a new or loaded one, and decides whether it can be
// saved right now. Both replacements follow one path: refuse while a remote script question waits,
// clear the session, install the state, raise the state generation, then describe the room. A
// loaded state is first checked on a copy, by rules that depend on whether the Save10 services are
// present. For saving, the features' answers are merged with the core's own holds, and the refusal
// text names the hold found first.
constexpr std::uint64_t kLargestWorldRevision = 9007199254740991ULL;

// 1 to 256 bytes of well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isWriterProvenance(std::string_view text) { return !text.empty() && text.size() <= 256 && isWellFormedUtf8(text); }

// Seeds the ambient generator only; the randomness of play comes from the generator passed to the
// constructor.
std::uint32_t urandomSeed() {
  std::random_device device("/dev/urandom");
  return device();
}

}  // namespace

// The database and the random generator are kept as pointers, so both must outlive the game. The
// battle member is a reference into battleRecord_, which therefore has to be initialised before
// it.
Game::Game(const Database& db, Random& playRandom, HourClock hours, DayClock days, SecondsClock seconds,
           Random* ambientOverride, GameServices gameServices)
    : database(&db),
      random(&playRandom),
      services(std::move(gameServices)),
      battleRecord_(std::make_unique<BattleState>()),
      battle(*battleRecord_),
      localization(databaseLocalization(db)),
      clockFeeds_{std::move(hours), std::move(days), std::move(seconds)} {
  ambient_.ambientRandom = MersenneRandom(urandomSeed());
  // Incomplete services are refused here, before any feature is installed, because new games and
  // identifier allocation call them later without testing again.
  if (const auto* save10 = std::get_if<Save10GameServices>(&services)) {
    if (!save10->entropy || !save10->calendarZone || !save10->calendarDay) {
      throw std::invalid_argument("Missing Save10 entropy or calendar service");
    }
    if (!isWriterProvenance(save10->writer) || save10->worldRevision < 1 ||
        save10->worldRevision > kLargestWorldRevision) {
      throw std::invalid_argument("Invalid Save10 writer provenance");
    }
  }
  // Features come before newGame, which resets each of them and asks the world for the room
  // description.
  installFeatures();
  installOfflinePackageView();
  world().indexActors();
  ambient_.ambientRandomOverride = ambientOverride;
  newGame();
  // The newGame call above has just set this to false. Clearing it leaves the choice open, so the
  // first state loaded afterwards decides by its own flag.
  screen_.oneDriveVisible.reset();
}

Game::~Game() = default;

bool Game::battleRunning() const { return battle.running; }

std::string Game::localize(const std::string& key, const std::string& english,
                           std::map<std::string, std::string> arguments) const {
  return localization.text(key, english, std::move(arguments));
}

// Leaves the state itself alone; newGame and applyState replace it right after this call.
void Game::resetSession() {
  resetDialogueState();
  screen_.atStartScreen = false;
  outputQueue_.discardPending();
  outputQueue_.clearOutputs();
  menus_.clear();
  for (const auto& feature : features_) feature->reset();
  // The table view and the battle record are the core's own; they close once every feature has let go of them.
  screen_.tableView.reset();
  // Assigned in place, so references to the battle record stay valid across sessions.
  battle = BattleState();
  featureContext_->links.get<ScriptEnvironmentSteps>().resetScriptState();
}

void Game::newGame() {
  // The setting lives in the state's flags, which the fresh State below wipes, so it is read here
  // and set again afterwards.
  const bool shiftShortcuts = state.flags.count("setting:shift-menu-shortcuts") > 0;
  if (const MultiplayerQuestions* room = multiplayerQuestions(); room != nullptr && room->remoteWaiting())
    throw std::runtime_error("A script interaction is still pending");
  std::string zone;
  // The zone is fetched and looked up before resetSession, so an exception from either call leaves
  // the running game as it was. Without Save10 services the zone stays empty, which is what
  // restoreState demands of such states.
  if (const auto* save10 = std::get_if<Save10GameServices>(&services)) {
    zone = save10->calendarZone();
    calendarZoneIndex(zone);
  }
  resetSession();

  // Only an open choice gets the default; a value settled earlier in this run carries over into
  // the new game.
  if (!screen_.oneDriveVisible) screen_.oneDriveVisible = false;
  state = State();
  ++flow_.stateGeneration;
  if (shiftShortcuts) preferences_->setShiftMenuShortcuts(true);
  state.dailyZone = zone;
  // One of the two flags is written in either case. It matters for hiding, since applyState reads
  // a missing hide flag as visible.
  state.flags.insert(*screen_.oneDriveVisible ? "setting:show-onedrive" : "setting:hide-onedrive");
  state.flags.insert("setting:automatic-multiplayer");

  const auto low = static_cast<std::uint32_t>(random->nextInRange(0, 65535));
  const auto high = static_cast<std::uint32_t>(random->nextInRange(0, 65535));
  // The first draw fills the lower 16 bits and the second the upper 16: 0x5678 followed by 0x1234
  // gives 0x12345678. Swapping the draws would change the identifier that a given random sequence
  // yields.
  state.trainerId = low | (high << 16);

  present(localize("game.begin.home", "You are at home. Dawnvale lies to the south. {description}{presence}",
                   {{"description", world().roomDescription(state.map, false)}, {"presence", world().presenceText()}}),
          AudioEvent::EnterTown, true);
  consumePendingReturn();
}

// Checks run on a copy, so a state that fails them leaves both the caller's object and the running
// game unchanged. Without Save10 services a state that carries a daily zone is refused.
void Game::restoreState(const State& loaded) {
  State copy = loaded;
  if (std::holds_alternative<Save10GameServices>(services)) {
    validateSaveState(copy);
  } else {
    if (!copy.dailyZone.empty()) throw std::invalid_argument("Save10 state requires Save10 game services");
    normalizeState(copy);
  }
  applyState(std::move(copy));
}

// Changes its argument, not the game, which is why restoreState hands it a copy. An unknown map
// stops it before the later steps run.
void Game::normalizeState(State& loaded) const {
  scripts().checkTradeCheckpoint(loaded);
  if (!world().knownMap(loaded.map)) throw std::runtime_error("Unknown saved map");
  world().validateFieldActivityRecords(loaded);
  validateLeagueProgress(loaded);
  loaded.dropStaleApproachPaths();
  loaded.migrateCheeseDays();
}

void Game::validateSaveState(const State& loaded) const {
  calendarZoneIndex(loaded.dailyZone);
  // One set serves all four lists, so an identifier in the party that turns up again in storage is
  // refused just like a repeat within one list.
  std::set<std::string, std::less<>> seen;
  for (const auto* list : {&loaded.party, &loaded.storage, &loaded.daycare, &loaded.nursery}) {
    for (const Zevuduz& zevuduz : *list) {
      if (!isZevuduzInstanceId(zevuduz.instanceId) || !seen.insert(zevuduz.instanceId).second) {
        throw std::invalid_argument("Invalid Zevuduz instance identifier");
      }
    }
  }
  loaded.checkFeedingRecords();
}

// Does not validate the incoming state; restoreState does that first. The pending-question test
// comes before resetSession, so its exception leaves the session intact.
void Game::applyState(State incoming) {
  if (const MultiplayerQuestions* room = multiplayerQuestions(); room != nullptr && room->remoteWaiting())
    throw std::runtime_error("A script interaction is still pending");
  resetSession();
  if (!screen_.oneDriveVisible) screen_.oneDriveVisible = incoming.flags.count("setting:hide-onedrive") == 0;
  state = std::move(incoming);
  ++flow_.stateGeneration;

  scripts().refreshPersonalView();
  // Room name, description and presence are those of the new state, so this has to follow the move
  // above.
  present(currentRoomName() + ". " + world().roomDescription(state.map, false) + world().presenceText(),
          AudioEvent::MenuMove, false);
  consumePendingReturn();
}

// Returns an empty string without Save10 services. Candidates are compared with the same four
// lists that validateSaveState checks. Nothing is recorded here: an identifier counts as taken
// once a Zevuduz carrying it is in one of those lists.
std::string Game::reserveZevuduzInstanceId() const {
  const auto* save10 = std::get_if<Save10GameServices>(&services);
  if (save10 == nullptr) return {};
  return allocateZevuduzInstanceId(save10->entropy, [this](std::string_view candidate) {
    for (const auto* list : {&state.party, &state.storage, &state.daycare, &state.nursery}) {
      for (const Zevuduz& zevuduz : *list) {
        if (zevuduz.instanceId == candidate) return true;
      }
    }
    return false;
  });
}

std::string Game::currentRoomName() const { return localizedRoomName(localization, state.map); }

void Game::resetDialogueState() {
  pendingArrival().clear();
  outputQueue_.endConversation();
  menus_.forgetHistory();
  ++flow_.dialogueGeneration;
  clearInteractionState();
}

void Game::clearInteractionState() { scripts().endScriptInteraction(); }

bool Game::speciesKnown(std::int32_t species) const { return databaseHasSpecies(*database, species); }

// Holding the player needs one feature to ask for it, while each permission needs the consent of
// all features.
Activity Game::activity() const {
  Activity held;
  for (const auto& feature : features_) {
    const Activity asked = feature->activity();
    held.holdsPlayer = held.holdsPlayer || asked.holdsPlayer;
    // Only the first refusal is kept: if the second and fourth features both refuse saving, the
    // second one's text is shown.
    if (held.maySave && !asked.maySave) {
      held.maySave = false;
      held.saveRefusal = asked.saveRefusal;
    }
    held.maySortTeam = held.maySortTeam && asked.maySortTeam;
    held.mayOpenMap = held.mayOpenMap && asked.mayOpenMap;
  }
  return held;
}

std::optional<LocalizedMessage> Game::featureSaveRefusal() const {
  for (const auto& feature : features_) {
    if (std::optional<LocalizedMessage> refusal = feature->refuseSave()) return refusal;
  }
  return std::nullopt;
}

// Each hold tested here needs a matching branch in safePointRefusalText; one without it would be
// explained there as an open dialogue.
bool Game::isSafePoint() const {
  const MultiplayerQuestions* room = multiplayerQuestions();
  if (room != nullptr && !room->savingAllowed()) return false;
  if (room != nullptr && room->scriptQueryPending()) return false;
  if (featureSaveRefusal()) return false;
  if (state.trade) return false;
  if (screen_.onlineScreenActive) return false;
  if (screen_.atStartScreen) return false;
  if (!activity().maySave) return false;
  if (battle.running) return false;
  if (outputQueue_.waiting() || !outputQueue_.pendingOutputs().empty()) return false;
  return outputQueue_.deferredSteps().empty();
}

// Meant to be asked once isSafePoint has said no: with nothing holding the game it still returns
// the dialogue sentence.
LocalizedText Game::safePointRefusalText() const {
  // The refusal names what holds the game now, the first of them as the player meets them: no game yet, the battle,
  // an activity or a feature's own hold (a name being chosen, a journey under way), a trade, the online screen, the
  // multiplayer room, and last whatever the conversation still has to say.
  if (screen_.atStartScreen) {
    return localizedText("persistence.save.no_game", "Please load or start a game first.", {});
  }
  if (battle.running) {
    return localizedText("windows.save.in_battle",
                         "Saving and the save slots are not available during a battle. Finish the battle first.", {});
  }
  // An activity that forbids saving but gives no text key is passed over here, so a later branch
  // supplies the words.
  if (const Activity held = activity(); !held.maySave && !held.saveRefusal.key.empty()) {
    return LocalizedText(held.saveRefusal);
  }
  if (std::optional<LocalizedMessage> refusal = featureSaveRefusal()) return LocalizedText(std::move(*refusal));
  if (state.trade) {
    return localizedText("windows.save.in_trade", "Saving is not available during a trade. Finish the trade first.",
                         {});
  }
  if (screen_.onlineScreenActive) {
    return localizedText("windows.save.online_screen",
                         "Saving is not available while the online view is open. Close it first.", {});
  }
  if (const MultiplayerQuestions* room = multiplayerQuestions();
      room != nullptr && (!room->savingAllowed() || room->scriptQueryPending())) {
    return localizedText("windows.save.multiplayer", "The multiplayer room does not allow saving at the moment.", {});
  }
  // A greeting, a message waiting for Return or the steps a conversation queued: the same words as F9 says there.
  return localizedText("windows.dialog.open", "The current dialogue is still open.", {});
}

// Gives fixed English descriptions, not localized ones. The start screen, the online screen,
// activities and the multiplayer room are not looked at, so an empty list does not by itself mean
// a safe point.
std::vector<std::string> Game::leftOpen() const {
  std::vector<std::string> open;
  if (outputQueue_.waiting()) open.push_back("a waiting message");
  if (!outputQueue_.pendingOutputs().empty()) {
    open.push_back(std::to_string(outputQueue_.pendingOutputs().size()) + " queued outputs (\"" +
                   outputQueue_.pendingOutputs().front().text.substr(0, 60) + "\")");
  }
  if (!outputQueue_.deferredSteps().empty())
    open.push_back(std::to_string(outputQueue_.deferredSteps().size()) + " deferred steps");
  // The conversation's own mark is not asked: with no menu open the next action ends it before anything else.
  if (scripts().scriptInteractionActive()) open.push_back("a script character's conversation");
  if (scripts().scriptShopPending()) open.push_back("a script character's shop");
  if (battle.running) open.push_back("a battle");
  if (state.trade) open.push_back("a trade");
  if (std::optional<LocalizedMessage> refusal = featureSaveRefusal())
    open.push_back("a feature refusing saves: " + refusal->fallback);
  return open;
}

std::string Game::safePointRefusal() const { return safePointRefusalText().render(localization); }

// Throws when no feature offers LeagueOperations, so callers get a usable reference and need no
// null test.
LeagueOperations& league(const Game& game) {
  LeagueOperations* found = game.findFeature<LeagueOperations>();
  if (found == nullptr) throw std::logic_error("No feature runs the League");
  return *found;
}

}  // namespace yorl
