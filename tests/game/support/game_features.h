// Every feature group of the game on a bench, built from the bench's context in the order the game lists them, for
// the tests of one group whose work reaches through the links into many others (a battle names its members, grants
// experience, ends in the world). The core around them stays the bench's recording one.
#pragma once

#include <memory>

#include "game/battle/battle_feature.h"
#include "game/debug/debug_feature.h"
#include "game/events/events_feature.h"
#include "game/exploration/exploration_feature.h"
#include "game/items/items_feature.h"
#include "game/journal/journal_feature.h"
#include "game/journal/research_feature.h"
#include "game/league/hall_feature.h"
#include "game/league/league_feature.h"
#include "game/learning/learning_feature.h"
#include "game/links/script_links.h"
#include "game/moves/move_service.h"
#include "game/moves/tutor_feature.h"
#include "game/naming/name_entry.h"
#include "game/naming/name_rater.h"
#include "game/party/party_feature.h"
#include "game/party/zevuduz_wording.h"
#include "game/phone/phone_feature.h"
#include "game/records/memory_feature.h"
#include "game/script/package_view.h"
#include "game/script/script_feature.h"
#include "game/session/session_feature.h"
#include "game/settings/clock_menu.h"
#include "game/settings/settings_feature.h"
#include "game/settings/vibration_and_confirm.h"
#include "game/story/story_feature.h"
#include "game/support/feature_bench.h"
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

namespace yorl::test {

// Registers every feature on the bench in the game's order and installs the content's package view, whose texts
// become the bench's language as they become the game's.
inline void addGameFeatures(FeatureBench& bench) {
  FeatureContext& context = bench.context();
  auto unbuiltFeature = std::make_unique<UnbuiltFeature>(context);
  UnbuiltFeature& unbuilt = *unbuiltFeature;
  auto settingsFeature = std::make_unique<SettingsFeature>(context, unbuilt);
  SettingsFeature& settings = *settingsFeature;
  bench.build<ClockMenuFeature>();
  bench.build<VibrationAndConfirmFeature>();
  bench.build<SessionFeature>();
  WorldFeature& world = bench.build<WorldFeature>(unbuilt);
  auto eventsFeature = std::make_unique<EventsFeature>(context);
  EventsFeature& events = *eventsFeature;
  bench.build<ExplorationFeature>(events);
  bench.adopt(std::move(eventsFeature));
  bench.build<ResearchFeature>();
  bench.build<JournalFeature>();
  bench.build<CryQuizFeature>();
  bench.build<ProgressRewardFeature>();
  bench.build<DailyPrizeFeature>();
  bench.build<StoryFeature>();
  bench.build<CareFeature>();
  bench.build<MemoryFeature>();
  bench.build<PhoneFeature>();
  bench.build<PracticeFeature>();
  bench.build<AtlasFeature>(world);
  bench.build<BattleFeature>();
  bench.build<ScriptFeature>();
  PartyFeature& party = bench.build<PartyFeature>(unbuilt);
  ItemsFeature& items = bench.build<ItemsFeature>();
  bench.build<PartyZevuduzWording>(party);
  bench.build<ZevuduzFeature>();
  bench.build<TutorFeature>();
  bench.build<TowerFeature>();
  bench.build<DaycareFeature>();
  bench.build<NameEntryFeature>();
  bench.build<NameRaterFeature>();
  bench.build<MoveServiceFeature>();
  bench.build<ZareruzFeature>();
  bench.build<LeagueFeature>(bench.build<HallFeature>());
  bench.build<LearningFeature>();
  bench.build<DebugFeature>(settings);
  bench.adopt(std::move(settingsFeature));
  bench.adopt(std::move(unbuiltFeature));
  items.contestBattle = [&world] { return world.parkContestBattle(); };

  bench.setLocalization(context.links.get<PackageViewInstallation>().installOfflinePackageView().localization);
  context.links.get<WorldOperations>().indexActors();
}

}  // namespace yorl::test
