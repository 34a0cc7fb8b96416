// The research progress reward: talking to the researcher, the overview and confirmation menus, and the hand-over.
#include "game/town/progress_reward_feature.h"

#include <algorithm>

#include "content/database.h"
#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/links/items_links.h"
#include "game/links/world_links.h"

namespace yorl {

namespace {

// Takes the player from a talk with the researcher through an overview and a confirmation to a
// single hand-over. The conversation stores its partner and the overview stores the selection;
// later steps depend on both, so a claim cannot begin at the confirmation. Place, presence and
// story are checked again at each choice instead of being remembered from the talk. The flag set
// by handOver is what the quest text, the row status and the claim check all read to tell that the
// reward is gone.
constexpr MenuIdPattern kProgressMenus[] = {menuNamed("progress_rewards"),
                                            menuNamed("progress_reward_confirm", MenuRole::Question)};

// The one progress reward: the Relic Ball report.
constexpr const char* kReward = "ravu_rizure";
constexpr const char* kResearcher = "kj_gs";
constexpr const char* kWorkshop = "kj_rabenmarkt_workshop";
constexpr const char* kRewardItem = "rare_candy";
constexpr const char* kStoryFlag = "story:kj_gs";
// Spells out the story flag again next to the site flag, so a change to kStoryFlag has to be made
// here as well.
constexpr const char* kReadyCondition = "flag:story:kj_gs,flag:site:gsball";

}  // namespace

// For "ravu_rizure" this gives "reward:ravu_rizure". The result is kept among the state's flags,
// so a new prefix would make rewards already collected look open again.
std::string progressRewardFlag(const std::string& reward) { return "reward:" + reward; }

std::span<const MenuIdPattern> ProgressRewardFeature::menuIds() const { return kProgressMenus; }

// With the partner empty, isResearchWorkshop is false, so a choice from a menu still open ends in
// the request to visit again.
void ProgressRewardFeature::reset() {
  progressPartner.clear();
  progressSelection.clear();
  progressRewardList.clear();
}

// Depends on the collected flag alone: the introduction is still told when the report is ready but
// not yet handed in.
std::string ProgressRewardFeature::progressQuestText() const {
  if (tools_.state.flags.contains(progressRewardFlag(kReward))) {
    return tools_.localize("progress.ravu.done",
                           "Ravu: Your Timesprite report is safely in my research notes. Thank you for following the "
                           "Relic Ball's trail!");
  }
  return tools_.localize(
      "progress.ravu.intro",
      "Ravu: I want to understand why the Relic Ball and the Forest Shrine share the same markings. After "
      "winning the League, take the Ball to the shrine in Whispering Forest. Ziva can explain the "
      "way. If you catch the Timesprite there, bring your Zariviv back to me; I have a Rare Candy for "
      "your help.");
}

// Needs progressPartner to be set first; with no partner it is false wherever the player stands.
bool ProgressRewardFeature::isResearchWorkshop() const {
  const State& state = tools_.state;
  if (core_.playerHeld()) return false;
  if (progressPartner != kResearcher || state.map != kWorkshop) return false;
  const Map& workshop = tools_.database.maps.at(kWorkshop);
  const WorldActors* world = links_.find<WorldActors>();
  const bool present = std::any_of(workshop.actors.begin(), workshop.actors.end(), [&](const Actor& actor) {
    // Without a WorldActors link, being listed on the map is enough to count as present.
    return actor.id == progressPartner && (world == nullptr || world->actorAvailable(actor, false));
  });
  return present && state.flags.contains(kStoryFlag);
}

// Does not look at the collected flag, so it can stay true after the hand-over. Callers have to
// test that flag first, as the rows and the choice both do. A missing ContentConditions link
// counts as not ready.
bool ProgressRewardFeature::progressRewardReady(const std::string& reward) const {
  const ContentConditions* conditions = links_.find<ContentConditions>();
  return reward == kReward && progressPartner == kResearcher && isResearchWorkshop() && conditions != nullptr &&
         conditions->conditionHolds(kReadyCondition);
}

std::vector<std::string> ProgressRewardFeature::progressMenuRows(bool confirm) const {
  if (confirm) {
    return {tools_.localize("progress.confirm.later", "Keep the reward for later"),
            tools_.localize("progress.confirm.claim", "Share the report and collect the reward")};
  }
  // Row 0 is the talk, so the reward at index 0 of the list appears on row 1; the choice subtracts
  // one to get back.
  std::vector<std::string> rows = {tools_.localize("progress.menu.read", "Discuss my research progress")};
  for (const std::string& reward : progressRewardList) {
    std::string status;
    // Collected is tested before ready because both can hold at once.
    if (tools_.state.flags.contains(progressRewardFlag(reward))) {
      status = tools_.localize("progress.status.claimed", "reward collected");
    } else if (progressRewardReady(reward)) {
      status = tools_.localize("progress.status.ready", "ready to report");
    } else {
      status = tools_.localize("progress.status.pending", "not yet complete");
    }
    // Title, item and quantity are fixed here and do not depend on the reward id in the loop.
    rows.push_back(
        tools_.localize("progress.menu.reward", "{title}: {item} ×{quantity}, {status}",
                        {{"title", tools_.localize("progress.title.rizure", "Timesprite and the Relic Ball")},
                         {"item", localizedItemName(tools_.localization, kRewardItem)},
                         {"quantity", "1"},
                         {"status", status}}));
  }
  return rows;
}

// Only the overview rebuilds the reward list; the confirmation leaves the list and the selection
// as they were.
void ProgressRewardFeature::progressRewardMenu(bool confirm) {
  if (!confirm) {
    progressRewardList.clear();
    if (progressPartner == kResearcher) progressRewardList.push_back(kReward);
  }
  const std::string id = confirm ? "progress_reward_confirm" : "progress_rewards";
  std::vector<std::string> rows = tools_.bindMenuRenderer(id, [this, confirm] { return progressMenuRows(confirm); });
  // The confirmation opens on keeping the reward for later: its question comes first.
  if (confirm) tools_.askToConfirm(rows.at(1));
  tools_.openMenu(id, std::move(rows), AudioEvent::MenuMove);
}

void ProgressRewardFeature::reopenOverviewLater() {
  // The place is tested when the step runs, not when it is queued, because the player may no
  // longer be free or in the workshop by then.
  tools_.queueStep([this] {
    if (isResearchWorkshop()) progressRewardMenu(false);
  });
}

bool ProgressRewardFeature::progressRewardInteraction(const Actor& actor) {
  if (actor.id != kResearcher || !tools_.state.flags.contains(kStoryFlag)) return false;
  // Stored before the workshop check, which reads it. Clearing the selection keeps a choice from
  // an earlier talk from carrying over.
  progressPartner = actor.id;
  progressSelection.clear();
  if (!isResearchWorkshop()) return false;
  tools_.present(progressQuestText(), AudioEvent::NPCInteract, true);
  reopenOverviewLater();
  return true;
}

// Both menus share the checks at the end. Row 1 of the overview passes them to open the
// confirmation, and row 1 of the confirmation passes them again before handOver, so a state that
// changed in between is noticed.
bool ProgressRewardFeature::progressRewardChoice(const std::string& menuId, int row) {
  const bool overview = menuId == "progress_rewards";
  if (!overview && menuId != "progress_reward_confirm") return false;
  if (!isResearchWorkshop()) {
    tools_.present(tools_.localize("progress.visit", "Visit the researcher again to discuss your progress."),
                   AudioEvent::MenuMove, false);
    tools_.menus.close();
    tools_.menus.clearRows();
    return true;
  }
  if (overview) {
    if (row == 0) {
      tools_.present(progressQuestText(), AudioEvent::MenuMove, false);
      return true;
    }
    // With one reward listed, row 1 is valid and row 2 is swallowed without effect. Testing for
    // less than 1 first keeps a negative row out of the unsigned cast.
    if (row < 1 || static_cast<std::size_t>(row) > progressRewardList.size()) return true;
    progressSelection = progressRewardList[static_cast<std::size_t>(row - 1)];
  } else {
    if (row == 0) {
      // Keeping the reward is a way back: the overview comes back on the reward's row, as by Back.
      const auto declining = tools_.menus.backNavigationWhile(true);
      progressRewardMenu(false);
      return true;
    }
    if (row != 1) return true;
  }
  // On the confirmation path this relies on the selection made in the overview; an empty one ends
  // here.
  if (progressSelection != kReward || progressPartner != kResearcher) return true;
  // This test makes the reward a single one: it stands before the readiness check, which would
  // still pass.
  if (tools_.state.flags.contains(progressRewardFlag(kReward))) {
    tools_.present(tools_.localize("progress.claimed", "You have already collected this reward."), AudioEvent::MenuMove,
                   false);
  } else if (!progressRewardReady(kReward)) {
    tools_.present(tools_.localize("progress.missing.rizure",
                                   "Take Ravu's Relic Ball to the Forest Shrine after winning the League. Catch the "
                                   "Timesprite there, then return to Ravu's workshop with your Zariviv."),
                   AudioEvent::MenuMove, false);
  } else if (overview) {
    progressRewardMenu(true);
  } else {
    handOver();
  }
  return true;
}

void ProgressRewardFeature::handOver() {
  State& state = tools_.state;
  // Room is checked before anything changes, so a full Bag leaves both the count and the flag
  // alone and the claim can be tried again.
  if (bagRoom(state, kRewardItem) < 1) {
    tools_.present(
        tools_.localize("progress.full",
                        "There is not enough room for this reward in your Bag. The researcher will keep it for "
                        "you; come back after making room."),
        AudioEvent::MenuMove, false);
    return;
  }
  // A missing entry starts at zero, so the first one gives 1 and a stock of 4 becomes 5. The flag
  // has to be set along with it, or the next confirmation would pay out again.
  state.inventory[kRewardItem] += 1;
  state.flags.insert(progressRewardFlag(kReward));
  const std::string reply =
      tools_.localize("progress.thanks.rizure",
                      "Ravu: The Timesprite answered the Ball's markings! Your report helps me record its connection "
                      "with the Forest Shrine. Thank you. This Rare Candy is for one of your companions.");
  tools_.present(
      tools_.localize(
          "progress.received", "{reply} You receive {item} ×{quantity}.",
          {{"reply", reply}, {"item", localizedItemName(tools_.localization, kRewardItem)}, {"quantity", "1"}}),
      AudioEvent::ItemPickup, true);
  // The overview is built anew after the thanks, so its row now shows the reward as collected.
  reopenOverviewLater();
}

bool ProgressRewardFeature::help(const std::string& menuId, int row) {
  if (menuId == "progress_rewards") {
    if (row == 0) {
      tools_.present(progressQuestText(), AudioEvent::MenuMove, false);
      return true;
    }
    // Rows are rendered afresh so that the help quotes the current status. With two rows, row 1
    // quotes the reward and row 2 gives an empty entry.
    const std::vector<std::string> rows = progressMenuRows(false);
    const std::string entry =
        row > 0 && static_cast<std::size_t>(row) < rows.size() ? rows[static_cast<std::size_t>(row)] : "";
    tools_.present(
        tools_.localize("progress.help.reward",
                        "{entry}. Select this entry to discuss what is needed. Collecting a reward requires a "
                        "further confirmation.",
                        {{"entry", entry}}),
        AudioEvent::MenuMove, false);
    return true;
  }
  if (menuId != "progress_reward_confirm") return false;
  if (row == 0) {
    tools_.present(
        tools_.localize("progress.help.later", "Return to the research overview without collecting anything."),
        AudioEvent::MenuMove, false);
  } else {
    tools_.present(
        tools_.localize("progress.help.claim",
                        "Confirm this report and receive the listed reward once. If your Bag has no room, the "
                        "reward stays with the researcher."),
        AudioEvent::MenuMove, false);
  }
  return true;
}

// The overview leaves the conversation for the room, while the confirmation goes up one level and
// collects nothing.
bool ProgressRewardFeature::back(const std::string& menuId) {
  if (menuId == "progress_rewards") {
    links_.get<WorldOperations>().showRoom();
    return true;
  }
  if (menuId != "progress_reward_confirm") return false;
  progressRewardMenu(false);
  return true;
}

}  // namespace yorl
