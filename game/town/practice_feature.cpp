// The practice trainer's conversation, menus and the set-up of both practice battles.
#include "game/town/practice_feature.h"

#include <algorithm>

#include "content/battle_time.h"
#include "content/database.h"
#include "content/zevuduz_rules.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/links/battle_links.h"

namespace yorl {

namespace {

// Runs one conversation from greeting to menu to battle, with two menus told apart by id. Rows are
// matched by position alone, so the row lists and the row numbers handled on choosing and on help
// have to stay in step. Both kinds of battle go through startPractice, which makes its refusals
// first, then has opposingCopies build the opponents and hands them to startBattle. Only the
// mirror battle changes the player's state beforehand: it stores a snapshot in the battle session
// and swaps in healed copies, and that snapshot also marks the practice as running.
constexpr MenuIdPattern kPracticeMenus[] = {menuNamed("mirror"), menuNamed("mirror_ranked", MenuRole::Question)};
constexpr std::size_t kPracticePartyLimit = 6;
// Serves both as the id of the actor to talk to and as the opponent id of a battle for experience;
// the mirror battle passes a different opponent id.
const char* const kPracticeTrainer = "zavuziz_mirror";

// The ranked menu has a single row, so declining goes through back() instead of a row of its own.
std::vector<std::string> practiceRows(const Toolbox& tools, bool ranked) {
  if (ranked) return {tools.localize("practice.ranked.start", "Start battle for experience")};
  return {tools.localize("practice.mirror.start", "Start mirror battle"),
          tools.localize("practice.ranked.offer", "Battle for experience"),
          tools.localize("practice.explain", "Ask about practice battles"),
          tools.localize("practice.seeker.offer", "Receive a Vs. Seeker and learn how to use it")};
}

}  // namespace

// The sums are literals in this text, not computed, so a change to the battle's prize or penalty
// needs a change here too. The same text serves as the introduction to the confirmation and as its
// help.
std::string practiceRankedRulesText(const Localization& localization) {
  return localization.text(
      "practice.ranked.rules",
      "Davu: In a battle for experience, your team starts just as it is now: no healing beforehand. You face "
      "battle-ready copies of your hatched Dizirud, with the same levels, stats, and moves, but no held items. You "
      "earn normal experience and 5,000 Riredorided for a win, doubled if a Dizirud holding an Amulet Coin takes "
      "part. Your HP, PP, and used items stay changed afterward. If you lose, you return to your usual resting place "
      "and lose half your money. You can come back for another battle afterward.");
}

std::span<const MenuIdPattern> PracticeFeature::menuIds() const { return kPracticeMenus; }

void PracticeFeature::say(const std::string& key, const std::string& english) {
  tools_.present(tools_.localize(key, english), AudioEvent::MenuMove, false);
}

bool PracticeFeature::practiceInteraction(const Actor& actor) {
  if (actor.id != kPracticeTrainer) return false;
  tools_.present(actor.name.render(tools_.localization) + ": " + actor.dialogue.render(tools_.localization),
                 AudioEvent::NPCInteract, true);
  // The menu is queued behind the greeting instead of opened at once. The step captures this, so
  // the feature has to outlive it.
  tools_.queueStep([this] { openPracticeMenu(false); });
  return true;
}

void PracticeFeature::openPracticeMenu(bool ranked) {
  const std::string id = ranked ? "mirror_ranked" : "mirror";
  // The renderer keeps its own copy of ranked, so later renders still build the rows of the menu
  // it was bound for.
  std::vector<std::string> rows = tools_.bindMenuRenderer(id, [this, ranked] { return practiceRows(tools_, ranked); });
  tools_.openMenu(id, std::move(rows));
}

// True means the menu belongs to this feature, even when the row does nothing; false leaves other
// menu ids to someone else.
bool PracticeFeature::practiceChoice(const std::string& menuId, int row) {
  if (menuId == "mirror_ranked") {
    if (row == 0) startPractice(true);
    return true;
  }
  if (menuId != "mirror") return false;
  switch (row) {
    case 0:
      startPractice(false);
      break;
    case 1:
      // No battle starts from this row. The rules come first, and only row 0 of the menu queued
      // behind them calls startPractice(true).
      tools_.present(practiceRankedRulesText(tools_.localization), AudioEvent::NPCInteract, true);
      tools_.queueStep([this] { openPracticeMenu(true); });
      break;
    case 2:
      say("practice.explanation",
          "Davu: In a mirror battle, I use copies of your team: the same species, levels, stats, moves, and held "
          "items. Both sides start with full HP and PP and no status conditions. Eggs sit this one out. Afterward, "
          "you get your team and Bag back exactly as they were. No costs, no experience, no prize money. A battle "
          "for experience has the usual consequences of a Trainer battle instead.");
      break;
    case 3:
      giveVsSeeker();
      break;
    default:
      break;
  }
  return true;
}

void PracticeFeature::giveVsSeeker() {
  std::map<std::string, std::int32_t>& bag = tools_.state.inventory;
  const auto owned = bag.find("vs_seeker");
  // A missing entry and a count of zero both lead to the gift. A player who already owns one skips
  // to the explanations, so asking again never adds a second.
  if (owned == bag.end() || owned->second < 1) {
    bag["vs_seeker"] = 1;
    tools_.present(
        tools_.localize("practice.seeker.gift", "Davu: I have something for your training on the road: a Vs. Seeker!"),
        AudioEvent::ItemPickup, true);
  }
  say("practice.seeker.use",
      "Davu: It asks route Trainers for a rematch. Stand near a Trainer you have already defeated. Select the Vs. "
      "Seeker under Travel and finds in your Bag and use it. You can also assign it to your shortcut.");
  say("practice.seeker.rules",
      "Davu: You see the team and prize money before confirming the battle. After a battle, the device recharges as "
      "you travel. It stays charged if no suitable opponent is nearby or you cancel. Gym Trainers and route guards "
      "do not take part. It cannot call Voduz, either.");
  say("practice.seeker.phone",
      "Davu: You can speak to phone Trainers directly. Give their teams some time to recover after a battle. You do "
      "not need the device for them. They still wait at least seven days between calls.");
}

// Works on copies, so the party itself keeps its damage and status. A party of one Egg, one
// fainted and two healthy members gives three copies, since fainted members are included and
// healed.
std::vector<Zevuduz> PracticeFeature::opposingCopies() const {
  const Database& database = tools_.database;
  std::vector<Zevuduz> copies;
  for (const Zevuduz& member : tools_.state.party) {
    if (member.eggSteps > 0) continue;
    Zevuduz copy = member;
    copy.clearBattleState();
    copy.status = 0;
    copy.statusTurns = 0;
    copy.toxicCounter = 0;
    // Stat 0 serves as the full HP, computed from the copy's own species and values.
    copy.hp = zevuduzStat(database.species.at(copy.species), copy, 0);
    for (ZevuduzMove& move : copy.moves) move.pp = database.maxPp(move);
    copies.push_back(std::move(copy));
  }
  return copies;
}

// Checks run from the general to the particular, and nothing is changed until they have all
// passed.
void PracticeFeature::startPractice(bool ranked) {
  State& state = tools_.state;
  // A snapshot already present must block a new start: a second mirror battle would overwrite it
  // with a state whose party is already the healed copies, and the real party would be lost.
  if (core_.playerHeld() || links_.get<BattleSessions>().battleSession().practiceSavedState.has_value() ||
      state.map != "zavuziz_trainerhaus") {
    say("practice.unavailable", "Davu is waiting for your next practice battle at the Trainer House.");
    return;
  }
  if (ranked) {
    if (state.party.size() > kPracticePartyLimit) {
      say("practice.too_many", "Davu: No more than six partners can take part.");
      return;
    }
    // This is stricter than the check for copies below: a hatched but fainted team would still
    // yield healed opponents, yet the player fights a ranked battle with the party as it stands.
    const bool ready = std::any_of(state.party.begin(), state.party.end(),
                                   [](const Zevuduz& member) { return member.eggSteps <= 0 && member.hp > 0; });
    if (!ready) {
      say("practice.need_ready", "Davu: Bring at least one hatched partner that can battle.");
      return;
    }
  }
  std::vector<Zevuduz> copies = opposingCopies();
  // Reached by a mirror battle with an empty party or Eggs only; a ranked battle has already
  // proved that it has a hatched member.
  if (copies.empty()) {
    say("practice.need_hatched", "Davu: Bring at least one hatched Dizirud. Eggs still need their rest.");
    return;
  }
  if (ranked) {
    // Only the opponents lose their items; the player's party is not touched on this path.
    for (Zevuduz& copy : copies) copy.heldItem.clear();
  } else {
    // The snapshot has to be taken before the party is replaced, or it would hold the healed
    // copies. It covers the whole state, Bag included.
    links_.get<BattleSessions>().battleSession().practiceSavedState = state;
    state.party = copies;
  }
  tools_.menus.close();
  tools_.menus.clearRows();
  // The copies are moved away here, so the mirror party must have been assigned from them earlier.
  links_.get<WorldOperations>().startBattle(std::move(copies), false, ranked ? kPracticeTrainer : "mirror:zavuziz", "",
                                            gen4::EncounterOrigin::OnFoot);
}

bool PracticeFeature::help(const std::string& menuId, int row) {
  if (menuId == "mirror_ranked") {
    tools_.present(practiceRankedRulesText(tools_.localization), AudioEvent::MenuMove, false);
    return true;
  }
  if (menuId != "mirror") return false;
  switch (row) {
    case 0:
      say("practice.help.mirror",
          "Starts a practice battle against copies of your team. Both sides start fully healed. Your team and Bag "
          "are restored afterward; no Exp. Points or prize money.");
      break;
    case 1:
      say("practice.help.ranked",
          "An ordinary Trainer battle with experience and prize money. Changes to your HP, PP, and items remain; you "
          "confirm the consequences before starting. The opposing copies have no held items.");
      break;
    case 3:
      say("practice.help.seeker",
          "Davu gives you a reusable Vs. Seeker for free and explains rematches, recharging, and phone Trainers.");
      break;
    // Covers row 2, the explanation, and also answers for a row outside the list.
    default:
      say("practice.help.explanation",
          "Davu explains how mirror practice restores your team and how it differs from a battle for experience.");
      break;
  }
  return true;
}

// Only the confirmation has a step back within this feature; for the first menu the false leaves
// Back to the caller.
bool PracticeFeature::back(const std::string& menuId) {
  if (menuId != "mirror_ranked") return false;
  openPracticeMenu(false);
  return true;
}

}  // namespace yorl
