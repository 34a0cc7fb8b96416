// The trainer card: money, badges, caught species, completed tasks, the next goal, the story line and the Hall of
// Fame, built afresh from the running game each time the table view asks for it.
#include <algorithm>

#include "content/database.h"
#include "game/base/state.h"
#include "game/links/journal_links.h"
#include "game/links/world_links.h"
#include "game/settings/settings_feature.h"
#include "game/settings/status_table_rows.h"

namespace yorl {

namespace {

// Puts the trainer card together as a table with one column, from the running state, the journal's
// task count and the chapters of the content. Nothing is stored between calls, so the card shows
// what holds at the moment statusTable runs. The goal table is searched from the top and its first
// unbeaten trainer supplies the next goal, which makes the order of its entries the order of the
// goals. The badge table turns stored badge names into catalog text.
constexpr StatusGoal kGoals[] = {
    {"leader_zaza", "status.goal.leader_zaza", "Defeat Zaza at Echoford Gym to open the lake route."},
    {"leader_weiden", "status.goal.leader_weiden", "Complete the Willowgrove Gym challenge to open the misty meadows."},
    {"leader_lindau", "status.goal.leader_lindau", "Defeat Lina at Lindau Gym and earn the Feather Badge."},
    {"leader_hafen", "status.goal.leader_hafen", "Complete the Dunehaven Gym challenge to open the Copper Trail."},
    {"leader_kupfer", "status.goal.leader_kupfer", "Complete the Copperton Gym challenge to open Silver Pass."},
    {"leader_brisalia", "status.goal.leader_brisalia",
     "Take the Tide Express from Kelpwick to Brisalia and defeat Zezu at the Surf Gym."},
    {"leader_schnee", "status.goal.leader_schnee", "Complete the Snowcrown Gym challenge to open the Star Trail."},
    {"leader_dornwacht", "status.goal.leader_dornwacht", "Defeat Ryun in Thornwatch and earn the Dragon Badge."},
    {"trainer_champion", "status.goal.trainer_champion",
     "Defeat the Elite Four and Champion Voduz in the Star League."},
};

// The stored names are the German badge names that the content hands over.
constexpr StatusBadge kBadges[] = {
    {"Blüten-Orden", "badge.blossom", "Blossom Badge"},   {"Brandungs-Orden", "badge.surf", "Surf Badge"},
    {"Drachen-Orden", "badge.dragon", "Dragon Badge"},    {"Dynamo-Orden", "badge.dynamo", "Dynamo Badge"},
    {"Feder-Orden", "badge.feather", "Feather Badge"},    {"Gezeiten-Orden", "badge.tide", "Tide Badge"},
    {"Kristall-Orden", "badge.crystal", "Crystal Badge"},
};

constexpr std::string_view kBadgePrefix = "badge:";
// The same id closes kGoals; the two have to agree, or the Hall of Fame row and the completed goal
// would no longer appear together.
constexpr std::string_view kChampion = "trainer_champion";

}  // namespace

// The span views a constant table that lives as long as the program, so a caller can keep it.
std::span<const StatusGoal> statusGoals() { return kGoals; }

std::span<const StatusBadge> statusBadges() { return kBadges; }

std::int32_t SettingsFeature::completedTaskCount() const {
  return links_.get<JournalRecords>().completedJournalTaskCount();
}

// The first chapter whose condition does not hold is the current one: with conditions true, true,
// false the third chapter's title and objective are read. Content without chapters gives an empty
// text before the conditions are looked up, so it needs no ContentConditions.
std::string SettingsFeature::journeyText() const {
  const std::vector<Chapter>& chapters = tools_.database.chapters;
  if (chapters.empty()) return {};
  const ContentConditions* conditions = links_.find<ContentConditions>();
  if (conditions == nullptr) throw std::logic_error("No content conditions for the travel journal");
  for (const Chapter& chapter : chapters) {
    if (conditions->conditionHolds(chapter.condition)) continue;
    const std::string prefix = "world.chapter." + chapter.id;
    return tools_.localize("story.journal.current", "Travel journal. {title}: {objective}",
                           {{"title", tools_.localization.text(prefix + ".title", "")},
                            {"objective", tools_.localization.text(prefix + ".objective", "")}});
  }
  return tools_.localize("story.journal.complete",
                         "Travel journal. the Crimson Syndicate's radio project has been stopped. More tasks and "
                         "hidden finds await in the towns.");
}

TableData SettingsFeature::statusTable() const {
  const State& state = tools_.state;
  const auto text = [this](std::string_view key, std::string_view english) {
    return tools_.localize(std::string(key), std::string(english));
  };

  std::string goal =
      text("status.goal.complete", "You reached the Hall of Fame. Optional research tasks and the Vodara Zozuv await.");
  // Trainers beaten out of order do not move the goal on: with leader_lindau beaten and
  // leader_zaza not, the text for leader_zaza stays.
  const auto unbeaten = std::find_if(std::begin(kGoals), std::end(kGoals), [&state](const StatusGoal& candidate) {
    return !state.defeated.contains(std::string(candidate.trainer));
  });
  if (unbeaten != std::end(kGoals)) goal = text(unbeaten->key, unbeaten->english);
  // This test comes last because it overrides the goal found above: with an empty party the
  // starter text is shown whoever has been beaten.
  if (state.party.empty()) {
    goal = text("status.goal.starter", "Visit Ziva at the Dawnvale laboratory and choose a partner.");
  }

  std::string badges;
  // This flag has an underscore where the others have a colon, so the loop below does not meet it
  // and its name is added here.
  if (state.flags.contains("badge_echo")) badges = text("badge.echo", "Echo Badge") + ". ";
  // The flags are ordered, so the badges follow the byte order of their stored names.
  for (auto flag = state.flags.lower_bound(std::string(kBadgePrefix));
       flag != state.flags.end() && flag->starts_with(kBadgePrefix); ++flag) {
    // For the flag "badge:Feder-Orden" this leaves "Feder-Orden", which kBadges turns into
    // "Feather Badge".
    const std::string_view stored = std::string_view(*flag).substr(kBadgePrefix.size());
    const auto known = std::find_if(std::begin(kBadges), std::end(kBadges),
                                    [stored](const StatusBadge& badge) { return badge.storedName == stored; });
    badges +=
        (known != std::end(kBadges) ? text(known->key, known->english) : text("badge.unknown", "Unknown Badge")) + ". ";
  }
  if (badges.empty()) badges = text("status.badges.none", "none.");

  TableData table;
  table.columnHeaders = {tools_.localize("menu.status", "Trainer Card: {name}", {{"name", core_.playerName()}})};
  table.rowHeaders = {text("status.label.money", "Money"),           text("status.label.badges", "Badges"),
                      text("status.label.caught", "Caught species"), text("status.label.tasks", "Completed tasks"),
                      text("status.label.goal", "Next goal"),        text("status.label.story", "Story progress")};
  // Values follow rowHeaders by position, so a value added here needs its header at the same place
  // above.
  table.rows = {
      {tools_.localize("status.value.money", "{money} Riredorided", {{"money", std::to_string(state.money)}})},
      {badges},
      {std::to_string(state.caught.size())},
      {std::to_string(completedTaskCount())},
      {goal},
      {journeyText()}};
  // Header and value are added together to keep both lists the same length.
  if (state.defeated.contains(std::string(kChampion))) {
    table.rowHeaders.push_back(text("status.label.hall", "Hall of Fame"));
    table.rows.push_back({text("status.champion", "Member of the Hall of Fame!")});
  }
  return table;
}

}  // namespace yorl
