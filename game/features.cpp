// The game's feature list: every feature group registers here, in the order the game asks them.
#include "game/battle/battle_feature.h"
#include "game/debug/debug_feature.h"
#include "game/events/events_feature.h"
#include "game/exploration/exploration_feature.h"
#include "game/game.h"
#include "game/items/items_feature.h"
#include "game/journal/journal_feature.h"
#include "game/journal/research_feature.h"
#include "game/league/hall_feature.h"
#include "game/league/league_feature.h"
#include "game/learning/learning_feature.h"
#include "game/moves/move_service.h"
#include "game/moves/tutor_feature.h"
#include "game/naming/name_entry.h"
#include "game/naming/name_rater.h"
#include "game/party/party_feature.h"
#include "game/party/zevuduz_wording.h"
#include "game/phone/phone_feature.h"
#include "game/records/memory_feature.h"
#include "game/script/script_feature.h"
#include "game/session/session_feature.h"
#include "game/settings/clock_menu.h"
#include "game/settings/settings_feature.h"
#include "game/settings/vibration_and_confirm.h"
#include "game/story/story_feature.h"
#include "game/tower/tower_feature.h"
#include "game/town/care_feature.h"
#include "game/town/cry_quiz_feature.h"
#include "game/town/daily_prize_feature.h"
#include "game/town/daycare_feature.h"
#include "game/town/practice_feature.h"
#include "game/town/progress_reward_feature.h"
#include "game/unbuilt/unbuilt_feature.h"
#include "game/world/atlas_feature.h"
#include "game/world/world_feature.h"
#include "game/zareruz/zareruz_feature.h"
#include "game/zevuduz/zevuduz_feature.h"

namespace yorl {

void Game::installFeatures() {
  // One context for every feature: the toolbox, the links to other groups' interfaces and the core's requests.
  featureContext_.emplace(FeatureContext{toolbox(), Links(features_), hooks_, hooks_, hooks_});
  FeatureContext& context = *featureContext_;
  // Added last, it owns the menus of every group that has not landed and answers the operations they leave open.
  auto unbuiltFeature = std::make_unique<UnbuiltFeature>(context);
  UnbuiltFeature& unbuilt = *unbuiltFeature;
  // Behind the debug feature, which answers the debug menus and hands it the system menus.
  auto settingsFeature = std::make_unique<SettingsFeature>(context, unbuilt);
  SettingsFeature& settings = *settingsFeature;
  addFeature(std::make_unique<ClockMenuFeature>(context));
  addFeature(std::make_unique<VibrationAndConfirmFeature>(context));
  addFeature(std::make_unique<SessionFeature>(context));
  WorldFeature& world = addFeature(std::make_unique<WorldFeature>(context, unbuilt));
  // Landmarks and sites are asked before every other character's feature; the Travel Radio's broadcasts come from
  // the events group.
  auto eventsFeature = std::make_unique<EventsFeature>(context);
  EventsFeature& events = *eventsFeature;
  addFeature(std::make_unique<ExplorationFeature>(context, events));
  // Event characters and the password-show hosts come right after the sites.
  addFeature(std::move(eventsFeature));
  // Researchers and their stations are asked before the caretakers and story characters.
  addFeature(std::make_unique<ResearchFeature>(context));
  addFeature(std::make_unique<JournalFeature>(context));
  // The cry quiz host is asked before the caretakers, the grooming salons after them.
  addFeature(std::make_unique<CryQuizFeature>(context));
  // Caretakers and story characters are asked before the train line, which still serves its own attendants first.
  // The Relic Ball researcher's reward is offered before the story steps of the same character.
  addFeature(std::make_unique<ProgressRewardFeature>(context));
  addFeature(std::make_unique<DailyPrizeFeature>(context));
  addFeature(std::make_unique<StoryFeature>(context));
  addFeature(std::make_unique<CareFeature>(context));
  addFeature(std::make_unique<MemoryFeature>(context));
  // Phone contacts are asked before the train line's attendants.
  addFeature(std::make_unique<PhoneFeature>(context));
  // The Trainer House's practice trainer comes after the phone contacts and before the train line's attendants.
  addFeature(std::make_unique<PracticeFeature>(context));
  addFeature(std::make_unique<AtlasFeature>(context, world));
  addFeature(std::make_unique<BattleFeature>(context));
  // Before the party: it looks first at the item action menus of items a package handles.
  addFeature(std::make_unique<ScriptFeature>(context));
  PartyFeature& party = addFeature(std::make_unique<PartyFeature>(context, unbuilt));
  ItemsFeature& items = addFeature(std::make_unique<ItemsFeature>(context));
  // The wording of a Zevuduz: the Zevuduz texts, with the words the party group builds handed on from it.
  addFeature(std::make_unique<PartyZevuduzWording>(context, party));
  addFeature(std::make_unique<ZevuduzFeature>(context));
  addFeature(std::make_unique<TutorFeature>(context));
  addFeature(std::make_unique<TowerFeature>(context));
  // The Day Care keeper is reached through the party's role answer; the nursery walks with every step.
  addFeature(std::make_unique<DaycareFeature>(context));
  addFeature(std::make_unique<NameEntryFeature>(context));
  addFeature(std::make_unique<NameRaterFeature>(context));
  addFeature(std::make_unique<MoveServiceFeature>(context));
  addFeature(std::make_unique<ZareruzFeature>(context));
  addFeature(std::make_unique<LeagueFeature>(context, addFeature(std::make_unique<HallFeature>(context))));
  // The quiz person and the mentors come after the move services, tutors and station attendants.
  addFeature(std::make_unique<LearningFeature>(context));
  addFeature(std::make_unique<DebugFeature>(context, settings));
  addFeature(std::move(settingsFeature));
  addFeature(std::move(unbuiltFeature));

  // The core's operations on each group: the first feature of the list that offers them.
  world_ = findFeature<WorldOperations>();
  battleFlow_ = findFeature<BattleOperations>();
  party_ = findFeature<PartyOperations>();
  systemMenus_ = findFeature<SystemMenuOperations>();
  scripts_ = findFeature<ScriptOperations>();
  naming_ = findFeature<NameEntryFeature>();
  atlas_ = findFeature<AtlasFeature>();
  partyFeature_ = findFeature<PartyFeature>();
  worldFeature_ = findFeature<WorldFeature>();
  sessionRecord_ = findFeature<SessionMenuRecord>();
  battleFeature_ = findFeature<BattleFeature>();
  preferences_ = &settings;
  menuOrigins_ = findFeature<SystemMenuOrigins>();
  // The Bag asks the world whether the running battle is one of the park's catching contest.
  items.contestBattle = [world = worldFeature_] { return world->parkContestBattle(); };
}

NameEntryFeature& Game::nameEntry() const { return *naming_; }
AtlasFeature& Game::atlas() const { return *atlas_; }
std::string& Game::pendingArrival() { return worldFeature_->pendingArrival; }
SessionMenus& Game::sessionMenus() const { return sessionRecord_->menus(); }
BattleSession& Game::battleSession() const { return battleFeature_->session(); }
bool& Game::movesFromProfile() const { return partyFeature_->movesFromProfile; }

}  // namespace yorl
