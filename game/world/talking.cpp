// Talking to a character of the room: the built-in roles, tried in their fixed order once no feature took the
// character.
#include <algorithm>
#include <map>
#include <stdexcept>

#include "content/database.h"
#include "content/evolution_check.h"
#include "content/type_effectiveness.h"
#include "core/localization.h"
#include "core/random.h"
#include "core/term_keys.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/base/toolbox.h"
#include "game/links/exploration_links.h"
#include "game/links/moves_links.h"
#include "game/links/party_links.h"
#include "game/links/script_links.h"
#include "game/links/tower_links.h"
#include "game/world/world_feature.h"

namespace yorl {

namespace {

// A guide of an arena and the leader whose badge it congratulates on.
const std::map<std::string, std::string> kTalkingGymGuides = {{"guide", "leader_zaza"},
                                                              {"guide_weiden", "leader_weiden"},
                                                              {"guide_hafen", "leader_hafen"},
                                                              {"guide_kupfer", "leader_kupfer"},
                                                              {"guide_schnee", "leader_schnee"}};

// The action numbers the main window fires for the link battle and trade counters.
constexpr int kTalkingLinkBattleAction = 45;
// Both numbers are cast to Action in answerByRole. The compiler does not compare them with the
// enumeration, so a change of numbering there has to be repeated here.
constexpr int kTalkingLinkTradeAction = 49;

}  // namespace

// Puts the character's name in front, so the text passed in must not carry it already.
void WorldFeature::reply(const Actor& actor, const std::string& said) {
  tools_.present(actor.name.render(tools_.localization) + ": " + said, AudioEvent::NPCInteract, true);
}

// Accepts just the three menus named here and refuses an empty list. Both checks throw before
// anything opens, so callers with a list that may be empty have to test it first, as the trade
// partner case does.
void WorldFeature::openNpcMenu(const std::string& id, std::vector<LocalizedText> rows) {
  if (id != "towerprizes" && id != "tradepartner" && id != "parkentry") {
    throw std::invalid_argument("Unsupported NPC interaction menu");
  }
  if (rows.empty()) throw std::invalid_argument("Empty NPC interaction menu");
  tools_.openLocalizedMenu(id, std::move(rows));
}

// The row is used directly as the party index, which works because answerByRole adds one row per
// member in party order. A negative row or one past the party throws.
void WorldFeature::chooseTradePartner(int row) {
  if (row < 0) throw std::out_of_range("vector");
  Zevuduz& member = tools_.state.party.at(static_cast<std::size_t>(row));
  // An Egg is turned away without closing the menu here, so this path skips the close and the
  // pending learning at the end.
  if (member.eggSteps > 0) {
    tools_.present(text("item_use.vezad_egg", "Vezad: Keep that Egg nice and warm with you."), AudioEvent::MenuMove,
                   false);
    return;
  }
  // The copy and the name are taken before findEvolution receives the member. beginEvolution is
  // thus given the state from before the check together with the member as it is afterwards.
  const Zevuduz before = member;
  const std::string name = localizedZevuduzName(tools_.localization, member, true);
  if (findEvolution(tools_.database, member, "trade", "", tools_.clock.hour(), tools_.state.map, tools_.state.party)) {
    tools_.state.caught.insert(member.species);
    links_.get<MoveLearning>().beginEvolution(before, member);
  } else {
    tools_.present(
        text("item_use.vezad_return", "Vezad: {zevuduz} is back with you. It did not evolve.", {{"zevuduz", name}}),
        AudioEvent::MenuMove, false);
  }
  tools_.menus.close();
  // Reached whether or not the member evolved, and after the menu has been closed.
  links_.get<BattleOperations>().processPendingLearning();
}

void WorldFeature::quickActionKey() { links_.get<PartyOperations>().quickActionKey(); }

// The first matching branch wins, so the order matters. Some branches test the role and others the
// id: "trade_vezad" and "park_keeper" are recognised by id whatever their role, unless one of the
// roles above has already matched. A new role needs its branch before the final else, which takes
// whatever is left.
void WorldFeature::answerByRole(const Actor& actor) {
  const Localization& localization = tools_.localization;
  const std::string& role = actor.role;
  const bool free = !tools_.battleRunning() && !links_.get<TowerChallenge>().towerChallengeRunning();
  if (role == "guide") {
    reply(actor, travelAdvice(actor));
  } else if (role == "atlas") {
    openAtlasMenu();
  } else if (role == "daycare") {
    reply(actor, actor.dialogue.render(localization));
    links_.get<PartyOperations>().daycareMenu();
  } else if (actor.id == "trade_vezad") {
    tools_.present(text("npc.trade",
                        "Vezad: We can make a quick trade. You will get your companion straight back. Some Dizirud "
                        "evolve when traded, and some need to hold an item."),
                   AudioEvent::NPCInteract, true);
    std::vector<LocalizedText> rows;
    for (const Zevuduz& member : tools_.state.party) {
      rows.push_back(LocalizedText(localizedZevuduzName(localization, member, true)));
    }
    // openNpcMenu throws on an empty list, so with an empty party the greeting stands alone.
    if (!rows.empty()) openNpcMenu("tradepartner", std::move(rows));
  } else if (actor.id == "park_keeper") {
    tools_.present(text("npc.contest",
                        "Rivu: In the catching contest, your catch is judged by its species, level and remaining HP."),
                   AudioEvent::MenuMove, false);
    openNpcMenu("parkentry", {localizedText("npc.contest.enter", "Enter the catching contest", {}),
                              localizedText("npc.contest.decline", "Not today", {})});
  } else if (role == "npc" && actor.id.starts_with("guide")) {
    const auto guide = kTalkingGymGuides.find(actor.id);
    // A guide missing from the table, or one whose leader is still unbeaten, speaks the usual
    // dialogue. These are characters of role "npc"; the role "guide" gives travel advice and was
    // handled above.
    if (guide != kTalkingGymGuides.end() && tools_.state.defeated.contains(guide->second)) {
      reply(actor, text("npc.guide.badge",
                        "You have earned your Badge! The local guard will now let you continue to the next part of "
                        "your journey. The rest stops and side paths remain open to you."));
    } else {
      reply(actor, actor.dialogue.render(localization));
    }
  } else if (role == "tower") {
    tools_.present(actor.dialogue.render(localization), AudioEvent::MenuMove, false);
    openTowerRoot();
  } else if (role == "shop" || role == "vending") {
    reply(actor, actor.dialogue.render(localization));
    links_.get<PartyOperations>().openShop(actor.id);
  } else if (role == "towerprizes") {
    links_.get<PartyOperations>().openShop(actor.id);
  } else if (role == "towerfighter") {
    talkToTowerFighter(actor);
  } else if (role == "survey") {
    talkToSurvey(actor);
  } else if (role == "link_battle" || role == "link_trade") {
    if (free) {
      // The role itself serves as the menu id. The old rows are cleared and the selection put back
      // to 0 before the action is requested. During a battle or a tower challenge none of this
      // happens.
      tools_.menus.markOpen(role);
      tools_.menus.clearRows();
      tools_.menus.select(0);
      core_.requestAction(
          static_cast<Action>(role == "link_battle" ? kTalkingLinkBattleAction : kTalkingLinkTradeAction));
    }
  } else if (role == "quest") {
    talkToQuestGiver(actor);
  } else if (role == "healer") {
    // A healer who cannot care for the team now (a League challenge, a partner contest) only greets the player.
    ScriptEnvironmentSteps* steps = links_.find<ScriptEnvironmentSteps>();
    // find() may give a null pointer where get() is used elsewhere, and that counts as a refusal.
    // The text about healing follows only after the call has returned true.
    if (steps == nullptr || !steps->restPartyAsHealer(tools_.state)) {
      reply(actor, actor.dialogue.render(localization));
      return;
    }
    tools_.present(
        text("npc.healed", "{actor}: {dialogue} Your team is healed. HP and PP are restored.",
             {{"actor", actor.name.render(localization)}, {"dialogue", actor.dialogue.render(localization)}}),
        AudioEvent::Healing, true);
  } else if ((role == "trainer" || role == "leader") && !trainerDefeated(actor)) {
    talkToTrainer(actor);
  } else {
    // Defeated trainers and leaders end up here, and so does any role without a branch of its own.
    trainerThanks(actor);
  }
}

// Checks in turn that the player has a party and that an arena's required trainers are beaten, and
// only then greets and queues the battle. Either refusal returns early, so no battle is queued.
void WorldFeature::talkToTrainer(const Actor& actor) {
  const State& state = tools_.state;
  if (state.party.empty()) {
    tools_.present(text("npc.trainer.need", "You need a Dizirud first."), AudioEvent::MenuMove, false);
    return;
  }
  const auto arena = tools_.database.arenas.find(actor.id);
  if (arena != tools_.database.arenas.end()) {
    // Collects the names and places of the required trainers who are still unbeaten. It decides as
    // well as informs: the battle goes ahead when this text stays empty, so a required id that
    // stands in no room does not hold it back.
    std::string missing;
    for (const std::string& required : arena->second) {
      if (state.defeated.contains(required)) continue;
      // Maps are kept in room-id order, so the places are named in that order.
      for (const auto& [roomId, room] : tools_.database.maps) {
        for (const Actor& standing : room.actors) {
          if (standing.id != required) continue;
          missing +=
              tools_.localize("location.trainer_place", "{trainer} in {location}. ",
                              {{"trainer", standing.name.render(tools_.localization)}, {"location", roomName(roomId)}},
                              {{"location", roomTerm(roomId)}});
        }
      }
    }
    if (!missing.empty()) {
      tools_.present(text("location.gym_trainers",
                          "{leader}: Before we battle for the Badge, show our Trainers what you can do. You still need "
                          "to face: {trainers}",
                          {{"leader", actor.name.render(tools_.localization)}, {"trainers", missing}}),
                     AudioEvent::NPCInteract, true);
      return;
    }
  }
  reply(actor, actor.dialogue.render(tools_.localization));
  // The step runs later, so it takes the team and a copy of the id and holds no reference to the
  // actor. The team is chosen now, while talking. It is moved out when the step runs, so the step
  // is good for one run.
  tools_.queueStep([this, team = trainerTeam(actor), id = actor.id]() mutable {
    startBattle(std::move(team), false, id, "", gen4::EncounterOrigin::OnFoot);
  });
}

// Returns a copy of the team to fight. The actor's own team is used when there are no
// alternatives, when no first partner is known, or when that partner's species is not in the
// database.
std::vector<Zevuduz> WorldFeature::trainerTeam(const Actor& actor) const {
  if (actor.alternativeTeams.empty()) return actor.team;
  const FirstPartnerChoice* choice = links_.find<FirstPartnerChoice>();
  const std::optional<std::int32_t> partner = choice == nullptr ? std::nullopt : choice->chosenFirstPartner();
  const auto species = partner ? tools_.database.species.find(*partner) : tools_.database.species.end();
  if (species == tools_.database.species.end()) return actor.team;
  // A rival answers the player's first partner as in their first duel: with the team whose ace (its last member)
  // strikes that partner's types hardest; the first listed team wins a tie.
  const auto strength = [&](const std::vector<Zevuduz>& team) {
    // An empty team or an unknown ace counts as 0, so it cannot replace the current best.
    if (team.empty()) return 0.0;
    const auto ace = tools_.database.species.find(team.back().species);
    if (ace == tools_.database.species.end()) return 0.0;
    // Only the ace's first type is measured, against the partner's whole species record.
    return typeEffectiveness(ace->second.firstType, species->second);
  };
  const std::vector<Zevuduz>* best = &actor.team;
  for (const std::vector<Zevuduz>& further : actor.alternativeTeams) {
    // Strictly greater keeps the earlier team on a tie. If the own team scores 1 and the
    // alternatives 0.5, 2 and 2, the second alternative is chosen.
    if (strength(further) > strength(*best)) best = &further;
  }
  return *best;
}

void WorldFeature::talkToTowerFighter(const Actor& actor) {
  if (!links_.get<TowerChallenge>().towerChallengeRunning()) {
    tools_.present(text("npc.tower.register", "Register for a challenge at reception first."), AudioEvent::MenuMove,
                   false);
    return;
  }
  // The floor number follows the eleven characters of "tower_floor", as in routeBlockReason:
  // "tower_floor3" gives 3. A room id of another form would make this throw.
  const std::int64_t floor = std::stoll(tools_.state.map.substr(11));
  const std::int64_t cleared = links_.get<TowerChallenge>().towerWins();
  if (floor <= cleared) {
    tools_.present(text("npc.tower.done", "You have passed this test. Continue upstairs."), AudioEvent::MenuMove,
                   false);
    return;
  }
  // Just the floor after the last cleared one gets past this point. With 2 cleared, floors 1 and 2
  // are done, floor 3 is fought and floor 4 sends the player down.
  if (floor > cleared + 1) {
    tools_.present(text("npc.tower.below", "Your next test is one floor below."), AudioEvent::MenuMove, false);
    return;
  }
  reply(actor, actor.dialogue.render(tools_.localization));
  Random& random = tools_.random;
  // 0 stands for the actor's own team and k for the alternative at k - 1. With two alternatives,
  // 0, 1 and 2 pick among three teams.
  const auto k = random.nextInRange(0, static_cast<std::int32_t>(actor.alternativeTeams.size()));
  std::vector<Zevuduz> team = k == 0 ? actor.team : actor.alternativeTeams[static_cast<std::size_t>(k - 1)];
  // Has to come before the next draw, whose upper bound would be -1 for an empty team.
  if (team.empty()) throw std::invalid_argument("A tower fighter needs a team");
  const auto lead = random.nextInRange(0, static_cast<std::int32_t>(team.size()) - 1);
  // Brings the drawn member to the front and keeps the others in their cyclic order: with lead 2,
  // A B C D becomes C D A B.
  std::rotate(team.begin(), team.begin() + lead, team.end());
  tools_.queueStep([this, team = std::move(team), id = actor.id]() mutable {
    startBattle(std::move(team), false, id, "", gen4::EncounterOrigin::OnFoot);
  });
}

void WorldFeature::talkToSurvey(const Actor& actor) {
  const std::string name = actor.name.render(tools_.localization);
  // Readiness is asked before the "quest:" flag, so a quest that is not ready shows its blocking
  // text even if the flag is set.
  if (!links_.get<ExplorationQuests>().questReadyFor(actor)) {
    tools_.present(links_.get<ExplorationQuests>().questBlockedTextFor(actor), AudioEvent::MenuMove, false);
    return;
  }
  if (tools_.state.flags.contains("quest:" + actor.id)) {
    tools_.present(
        text("npc.survey.done", "{actor}: Your findings have already helped me. Thank you again!", {{"actor", name}}),
        AudioEvent::MenuMove, false);
    return;
  }
  const std::set<std::int32_t> owned = links_.get<ZevuduzTexts>().knownSpecies(true);
  std::string missing;
  std::size_t start = 0;
  for (;;) {
    // For a survey, requiredItem is a comma-separated list of species numbers. With "4,17" and
    // only 4 owned, the text names species 17. Without a further comma the count is larger than
    // the rest of the string, and substr stops at its end.
    const std::size_t comma = actor.requiredItem.find(',', start);
    const std::string field = actor.requiredItem.substr(start, comma - start);
    std::size_t used = 0;
    const std::int32_t species = field.empty() ? 0 : std::stoi(field, &used);
    // stoi stops quietly at the first character that is not a digit. Comparing the length it used
    // rejects a field such as "12x".
    if (!field.empty() && used != field.size()) throw std::invalid_argument("Invalid survey species");
    if (!owned.contains(species)) missing += localizedSpeciesName(tools_.localization, species) + ". ";
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (missing.empty()) {
    // The survey passes false where talkToQuestGiver passes true: its requiredItem lists species,
    // not an item from the inventory.
    giveQuestReward(actor, false);
    return;
  }
  tools_.present(
      text("npc.survey.missing", "{actor}: {dialogue} Still missing: {species}",
           {{"actor", name}, {"dialogue", actor.dialogue.render(tools_.localization)}, {"species", missing}}),
      AudioEvent::NPCInteract, true);
}

// A finished quest is answered first, then the item is looked for, and readiness is asked only
// once the item is held. Without the item the player hears the request again, even if the quest is
// not ready.
void WorldFeature::talkToQuestGiver(const Actor& actor) {
  const State& state = tools_.state;
  if (state.flags.contains("quest:" + actor.id)) {
    tools_.present(actor.name.render(tools_.localization) + ": " + actor.afterDialogue.render(tools_.localization),
                   AudioEvent::MenuMove, false);
    return;
  }
  const auto held = state.inventory.find(actor.requiredItem);
  // An inventory entry can remain with a count of 0, so finding the entry is not enough.
  if (held != state.inventory.end() && held->second > 0) {
    if (links_.get<ExplorationQuests>().questReadyFor(actor)) {
      giveQuestReward(actor, true);
    } else {
      tools_.present(links_.get<ExplorationQuests>().questBlockedTextFor(actor), AudioEvent::MenuMove, false);
    }
    return;
  }
  reply(actor, actor.dialogue.render(tools_.localization));
}

}  // namespace yorl
