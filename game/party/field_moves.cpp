// The field moves of a party member outside battle: the menu of the moves it knows, passing HP to a teammate with
// Softboiled or Milk Drink, Dig out of a cave, calling a wild Zevuduz, and the moves that need a spot.
#include <algorithm>
#include <array>
#include <stdexcept>

#include "content/database.h"
#include "core/localization.h"
#include "core/term_keys.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/links/items_links.h"
#include "game/links/league_links.h"
#include "game/links/party_links.h"
#include "game/links/world_links.h"
#include "game/party/party_feature.h"

namespace yorl {

namespace {

// A field move passes through up to two menus: fieldMenuAt() lists the moves a member knows,
// chooseFieldMove() acts on the picked row, and Fly and the healing moves go on to a second list.
// fieldMoveMember_ carries the member's party index from the first menu to the later choices,
// which check it against the party again. Moves are identified by the row keys, not by the row
// texts, so the spoken language does not matter. HP changes only in chooseFieldHeal(), after
// fieldHealingAmount() has allowed it.
constexpr std::array<std::string_view, 13> kFieldMoves = {
    "fly",       "dig",        "cut",      "surf",        "flash",      "strength",  "whirlpool",
    "waterfall", "rock_smash", "headbutt", "sweet_scent", "softboiled", "milk_drink"};

bool fieldMoveHeals(const std::string& move) { return move == "softboiled" || move == "milk_drink"; }

}  // namespace

// Decides whether HP can be passed on and how much, without changing anything. The tests run in a
// fixed order and the first that applies gives the status: a giver that is too weak is reported
// even if the receiver is an Egg or already full.
FieldHealing fieldHealingAmount(std::int32_t giverHp, std::int32_t giverMax, std::int32_t receiverHp,
                                std::int32_t receiverMax, bool receiverIsGiver, bool receiverIsEgg) {
  // Both sides must have a maximum from 1 to 65535 and HP from 0 to that maximum. Values outside
  // throw, so the arithmetic below works on consistent numbers.
  const auto inBounds = [](std::int32_t hp, std::int32_t max) {
    return max >= 1 && max <= 65535 && hp >= 0 && hp <= max;
  };
  if (!inBounds(giverHp, giverMax) || !inBounds(receiverHp, receiverMax)) {
    throw std::invalid_argument("Invalid field healing HP");
  }
  const std::int32_t cost = giverMax / 5;
  // The giver must hold more than a fifth of its maximum. With a maximum of 100 the cost is 20, so
  // 20 HP is refused and 21 HP is enough, which leaves the giver at least 1 HP.
  if (giverHp <= cost) return {FieldHealingStatus::GiverTooWeak, 0};
  if (receiverIsEgg) return {FieldHealingStatus::ReceiverEgg, 0};
  if (receiverIsGiver) return {FieldHealingStatus::ReceiverIsGiver, 0};
  if (receiverHp == 0) return {FieldHealingStatus::ReceiverFainted, 0};
  if (receiverHp == receiverMax) return {FieldHealingStatus::ReceiverFull, 0};
  // The amount is capped by what the receiver lacks. At a cost of 20, a receiver with 50 of 60 HP
  // gets 10, while one with 10 of 60 gets the full 20.
  return {FieldHealingStatus::Ok, std::min(cost, receiverMax - receiverHp)};
}

// An empty focused move matches no row, so the menu opens without a requested focus.
void PartyFeature::fieldMenu(int partyIndex) { fieldMenuAt(partyIndex, {}); }

void PartyFeature::fieldMenuAt(int partyIndex, const std::string& focusedMove) {
  const Zevuduz& user = member(partyIndex);
  // Stored before the checks below, so it names the last member asked for even when no menu opens.
  // The Fly and healing choices read it later.
  fieldMoveMember_ = partyIndex;
  if (user.eggSteps != 0) {
    say(text("item_use.egg_field", "An Egg cannot use field moves."));
    return;
  }
  if (challengeOrBattle()) {
    say(text("item_use.field_outside", "Field moves are used on your journey."));
    return;
  }
  std::vector<std::string> moves;
  std::vector<LocalizedText> rows;
  for (const ZevuduzMove& known : user.moves) {
    // Other moves are left out, so a row number here is not the position in the member's move
    // list. The ids collected in moves keep the link.
    if (std::find(kFieldMoves.begin(), kFieldMoves.end(), known.id) == kFieldMoves.end()) continue;
    const std::string id = known.id;
    moves.push_back(id);
    // The label holds its own copy of the id and looks the name up when rendered, so it follows
    // the language in use at that time.
    rows.push_back(
        LocalizedText([id](const Localization& localization) { return localizedMoveName(localization, id); }));
  }
  if (rows.empty()) {
    say(text("item_use.no_field_move", "This Dizirud does not know a field move."));
    return;
  }
  // The focus is requested before the menu opens, and while moves still holds the ids, since they
  // are moved away two statements later.
  if (const auto focused = std::find(moves.begin(), moves.end(), focusedMove); focused != moves.end())
    tools_.menus.focusNext(static_cast<std::int32_t>(focused - moves.begin()));
  tools_.openLocalizedMenu("fieldmove", std::move(rows));
  // The keys are attached after opening and in row order. chooseFieldMove() turns the picked row
  // back into a move id through them.
  tools_.menus.keyRows(std::move(moves));
}

void PartyFeature::chooseFieldMove(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= tools_.menus.rowKeys().size()) throw std::out_of_range("vector");
  // A copy, because the menu that owns the keys is closed or replaced below while the id is still
  // needed.
  const std::string move = tools_.menus.rowKeys()[static_cast<std::size_t>(row)];
  // The healing moves leave before the League check. openFieldHealTargets() tests for challenges
  // and battles itself.
  if (fieldMoveHeals(move)) {
    openFieldHealTargets(move);
    return;
  }
  if (links_.get<LeagueOperations>().leagueChallengeActive()) {
    say(text("item_use.league", "You cannot use a field move to leave the halls during the League challenge."));
    return;
  }
  State& state = tools_.state;
  const Map& room = tools_.database.maps.at(state.map);
  if (move == "fly") {
    if (room.terrain == "interior") {
      tools_.menus.close();
      say(text("location.fly_sky", "You need open sky to use Fly."));
    } else {
      // Fly returns without the shared close() below. The picked destination comes back through
      // chooseFlyDestination().
      links_.get<Flights>().openFlyDestinations("flypick");
    }
    return;
  }
  tools_.menus.close();
  if (move == "dig") {
    // Either mark is enough: a room counts as a cave by its area kind or by its weather area.
    if (room.areaKind != "cave" && room.weatherArea != "cave") {
      say(text("item_use.no_tunnel", "There is no tunnel leading outside here."));
      return;
    }
    // This changes the current map. The text below therefore names the room arrived at, while the
    // caption in front of it was made from the room left behind.
    const std::string caption = leaveCaveToRestPoint();
    tools_.present(caption + tools_.localize("item_use.dig_return", "Back through the tunnel to {location}.",
                                             {{"location", localizedRoomName(tools_.localization, tools_.state.map)}},
                                             {{"location", roomTerm(tools_.state.map)}}),
                   AudioEvent::FootstepStone, true);
  } else if (move == "sweet_scent" || move == "headbutt") {
    // Headbutt needs such a wooded or grassy area as well as entries in the room's encounter list.
    // Sweet Scent needs only the entries.
    const bool wooded = room.weatherArea == "forest" || room.weatherArea == "grassland";
    WildEncounters* encounters = links_.find<WildEncounters>();
    if (!room.encounters.empty() && (move == "sweet_scent" || wooded) && encounters != nullptr) {
      encounters->startWildEncounter();
    } else {
      tools_.present(text("item_use.no_stir", "Nothing stirs here."), AudioEvent::EmptyRoom, true);
    }
  } else if (move == "surf" || move == "whirlpool" || move == "waterfall") {
    presentWaterRoutes(move);
  } else {
    FieldMoveSpots& fieldSpots = links_.get<FieldMoveSpots>();
    // The remaining moves, such as cut or strength, take the first unexplored spot. Without one, a
    // requirement named by the gates is spoken, and the plain refusal comes last.
    const std::vector<const WorldObject*> spots = fieldSpots.unexploredSpots(move);
    const FieldMoveGates* gates = links_.find<FieldMoveGates>();
    if (!spots.empty()) {
      fieldSpots.exploreFieldMoveSpot(*spots.front());
    } else if (std::string need = gates != nullptr ? gates->fieldMoveNeed(move) : std::string(); !need.empty()) {
      // A closed way here waits for this move: what it needs is the machine, not another spot.
      say(need);
    } else {
      say(text("item_use.no_field_spot", "There is no suitable spot to use {move} here.",
               {{"move", localizedMoveName(tools_.localization, move)}}));
    }
  }
}

void PartyFeature::presentWaterRoutes(const std::string& move) {
  if (WaterRoutes* routes = links_.find<WaterRoutes>()) {
    routes->waterRoutesText(move);
  } else {
    unavailable();
  }
}

void PartyFeature::chooseFlyDestination(int row) {
  if (links_.get<LeagueOperations>().leagueChallengeActive()) {
    say(text("item_use.league", "You cannot use a field move to leave the halls during the League challenge."));
    return;
  }
  // A negative row turns into a huge index here, so at() throws for it just as for a row past the
  // end.
  const std::string destination = tools_.menus.rowKeys().at(static_cast<std::size_t>(row));
  const int userIndex = fieldMoveMember_;
  // The index was stored when the field menu opened, so it is checked against the present party
  // before member() is called.
  if (userIndex < 0 || static_cast<std::size_t>(userIndex) >= tools_.state.party.size()) {
    say(text("item_use.missing_partner", "This Dizirud is no longer in your team."));
    return;
  }
  links_.get<Flights>().flyArrival(destination, &member(userIndex));
}

std::string PartyFeature::leaveCaveToRestPoint() {
  State& state = tools_.state;
  const std::string destination = restPointDestination(state.flags);
  RoomArrivals* arrivals = links_.find<RoomArrivals>();
  // The caption compares the way before the move.
  const std::string caption = arrivals != nullptr ? arrivals->routeChangeCaption(state.map, destination) : "";
  // The room changes first and the position is set afterwards, so these coordinates stand whatever
  // the room change did. noteHealerHere() takes no room and so has to run after the move.
  core_.setCurrentRoom(destination);
  state.x = 3;
  state.y = 2;
  if (arrivals != nullptr) arrivals->noteHealerHere();
  return caption;
}

void PartyFeature::openFieldHealTargets(const std::string& move) {
  const int userIndex = fieldMoveMember_;
  if (challengeOrBattle()) {
    say(text("item_use.field_outside", "Field moves are used on your journey."));
    return;
  }
  if (userIndex < 0 || static_cast<std::size_t>(userIndex) >= tools_.state.party.size()) {
    say(text("item_use.missing_partner", "This Dizirud is no longer in your team."));
    return;
  }
  const Zevuduz& user = member(userIndex);
  if (user.eggSteps > 0 || !user.knowsMove(move)) {
    say(text("item_use.cannot_field", "This Dizirud cannot use the field move."));
    return;
  }
  const std::int32_t userMax = maxHp(user);
  // The same limit as in fieldHealingAmount(), tested early so that a giver that is too weak never
  // gets a target list.
  if (user.hp <= userMax / 5) {
    say(text("item_use.donor_hp", "The user does not have enough HP."));
    return;
  }
  std::vector<LocalizedText> rows;
  int firstHealable = -1;
  // Every member gets a row, including the giver, Eggs and full ones, because chooseFieldHeal()
  // uses the row as the party index. Leaving one out would heal the wrong member.
  for (std::size_t index = 0; index < tools_.state.party.size(); ++index) {
    const Zevuduz& target = tools_.state.party[index];
    const std::int32_t targetMax = maxHp(target);
    rows.push_back(localizedText("item_use.field_target", "{zevuduz}: {hp} out of {maximum} HP",
                                 {{"zevuduz", LocalizedText(localizedZevuduzName(tools_.localization, target, true))},
                                  {"hp", LocalizedText(std::to_string(target.hp))},
                                  {"maximum", LocalizedText(std::to_string(targetMax))}}));
    const FieldHealing healing = fieldHealingAmount(user.hp, userMax, target.hp, targetMax,
                                                    static_cast<int>(index) == userIndex, target.eggSteps > 0);
    // Remembers the first member that can be healed, as the starting row. It stays -1 when there
    // is none.
    if (firstHealable < 0 && healing.status == FieldHealingStatus::Ok) firstHealable = static_cast<int>(index);
  }
  // The output count from before the menu opens lets keepFirst() cut away the opening
  // announcement, so that only the preselected row is announced.
  const std::size_t before = tools_.outputs.outputs().size();
  tools_.openLocalizedMenu("fieldheal:" + move, std::move(rows), menuZevuduzEntries(tools_.state.party));
  // Row 0 needs no move and -1 means nobody can be healed. In both cases the menu stays as it
  // opened.
  if (firstHealable > 0) {
    tools_.outputs.keepFirst(before);
    tools_.menus.select(firstHealable);
    tools_.menus.announceFocused(AudioEvent::MenuMove, "");
  }
}

void PartyFeature::chooseFieldHeal(const std::string& move, int row) {
  const int userIndex = fieldMoveMember_;
  std::vector<Zevuduz>& party = tools_.state.party;
  if (challengeOrBattle()) {
    say(text("item_use.field_outside", "Field moves are used on your journey."));
    return;
  }
  // Both indices are tested before either is used: the row is the target's party index, and the
  // giver's index comes from the earlier menu.
  if (userIndex < 0 || row < 0 || static_cast<std::size_t>(row) >= party.size() ||
      static_cast<std::size_t>(userIndex) >= party.size()) {
    say(text("item_use.missing_partner", "This Dizirud is no longer in your team."));
    return;
  }
  Zevuduz& user = member(userIndex);
  if (!fieldMoveHeals(move) || user.eggSteps > 0 || !user.knowsMove(move)) {
    say(text("item_use.cannot_field", "This Dizirud cannot use the field move."));
    return;
  }
  Zevuduz& target = member(row);
  const FieldHealing healing =
      fieldHealingAmount(user.hp, maxHp(user), target.hp, maxHp(target), row == userIndex, target.eggSteps > 0);
  // Only this refusal concerns the giver and has its own text. An Egg, the giver itself, a fainted
  // and a full target share the message below.
  if (healing.status == FieldHealingStatus::GiverTooWeak) {
    say(text("item_use.donor_hp", "The user does not have enough HP."));
    return;
  }
  if (healing.status != FieldHealingStatus::Ok) {
    say(text("item_use.cannot_heal_target", "This target cannot be healed with that move."));
    return;
  }
  const std::int32_t userBefore = user.hp;
  // The giver loses exactly what the target gains. From 100 of 100 and 50 of 60, an amount of 10
  // leaves 90 and 60.
  user.hp -= healing.amount;
  target.hp += healing.amount;
  const std::string received = text("item_use.field_healed", "{target} receives {amount} HP from {donor}.",
                                    {{"target", localizedZevuduzName(tools_.localization, target, true)},
                                     {"amount", std::to_string(healing.amount)},
                                     {"donor", localizedZevuduzName(tools_.localization, user, true)}});
  // The received amount is the target's whole change; the donor's loss follows in the common wording.
  const std::string healed = received + " " +
                             links_.get<ZevuduzTexts>().hpChangeText(
                                 user, userBefore, localizedZevuduzName(tools_.localization, user, true) + ":");
  const std::size_t before = tools_.outputs.outputs().size();
  // Back on the healing move, as the list was left.
  fieldMenuAt(userIndex, move);
  // The reopened menu's own announcement is cut away and replaced by one with the healing cue.
  tools_.outputs.keepFirst(before);
  tools_.menus.announceFocused(AudioEvent::Healing, "");
  GameOutput& spoken = tools_.outputs.last();
  // The result goes in front of the focused row within one output, so both are spoken together.
  // amendLast() then brings the stored last text in line with the longer one.
  spoken.text = healed + " " + spoken.text;
  tools_.outputs.amendLast(spoken.text);
}

}  // namespace yorl
