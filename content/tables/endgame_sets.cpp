// The endgame set tables and their application to the league trainers, the champion and the tower fighters.
#include "content/tables/endgame_sets.h"

#include <algorithm>
#include <stdexcept>

#include "content/database.h"
#include "content/experience.h"
#include "content/move_legality.h"
#include "content/zevuduz_rules.h"
#include "script/packages/package_registry.h"

namespace yorl {

// Gives league and tower trainers fixed five-move sets and builds the rental teams from the tower
// sets. Database::applyEndgameSets walks the actors of the rooms, picks one of the two tables and
// calls applyEndgameSet for the main team and each alternative team. That function copies a set,
// adapts the copy to the tower floor and passes it to checkEndgameSet, which verifies and stores
// it. rentalTeam takes the same last step with newly made records. The floor changes address moves
// by their position, so the order inside a tower set matters.
const EndgameSetTable towerEndgameSets{
    {3, {"giga_drain", "strength", "sleep", "growth", "razor"}},
    {6, {"flamethrower", "wing_attack", "slash", "smokescreen", "dragon_claw"}},
    {9, {"surf", "ice_beam", "bite", "protect", "strength"}},
    {18, {"wing_attack", "quick", "steel_wing", "sand_attack", "swift"}},
    {26, {"thunderbolt", "quick", "thunderpunch", "strength", "tailwhip"}},
    {36, {"strength", "ice_beam", "psychic_m", "sing", "rest"}},
    {45, {"giga_drain", "sludge_bomb", "stun_spore", "sweet_scent", "absorb"}},
    {59, {"flamethrower", "take_down", "dig", "leer", "roar"}},
    {62, {"surf", "submission", "ice_punch", "hypnosis", "strength"}},
    {65, {"psychic_m", "recover", "thunderpunch", "kinesis", "psybeam"}},
    {68, {"cross_chop", "strength", "seismic_toss", "rock_smash", "leer"}},
    {76, {"earthquake", "rockthrow", "strength", "defense_curl", "rollout"}},
    {80, {"surf", "confusion", "headbutt", "withdraw", "rest"}},
    {82, {"thunderbolt", "thunder_wave", "swift", "sonicboom", "protect"}},
    {87, {"surf", "ice_beam", "headbutt", "rest", "sleep_talk"}},
    {91, {"surf", "ice_beam", "toxic", "protect", "signal_beam"}},
    {94, {"shadow_ball", "thunderpunch", "hypnosis", "night_shade", "dream_eater"}},
    {101, {"thunderbolt", "swift", "protect", "rollout", "sonicboom"}},
    {103, {"psychic_m", "giga_drain", "hypnosis", "stomp", "egg_bomb"}},
    {112, {"earthquake", "rock_smash", "strength", "stomp", "tailwhip"}},
    {121, {"surf", "psychic_m", "recover", "swift", "rain_dance"}},
    {123, {"wing_attack", "slash", "swords_dance", "fury_cutter", "agility"}},
    {125, {"thunderbolt", "ice_punch", "quick", "swift", "thunderpunch"}},
    {126, {"flamethrower", "fire_punch", "thunderpunch", "smokescreen", "sunny_day"}},
    {127, {"strength", "submission", "swords_dance", "fury_cutter", "seismic_toss"}},
    {130, {"surf", "dragon_rage", "strength", "bite", "rain_dance"}},
    {131, {"surf", "ice_beam", "body_slam", "sing", "rain_dance"}},
    {134, {"surf", "ice_beam", "bite", "acid_armor", "quick"}},
    {135, {"thunderbolt", "quick", "thunder_wave", "shadow_ball", "sand_attack"}},
    {136, {"flamethrower", "shadow_ball", "quick", "bite", "fire_spin"}},
    {143, {"body_slam", "earthquake", "rest", "sleep_talk", "strength"}},
    {149, {"dragon_pulse", "fly", "thunder_wave", "strength", "protect"}},
};

// The two tables do not cover the same species: 169 and 215 stand only here, while 26, for one,
// stands only in the tower table. A team member without a set in the table chosen for its trainer
// stops the load.
const EndgameSetTable leagueEndgameSets{
    {3, {"energy_ball", "sludge_bomb", "sleep", "leech_seed", "synthesis"}},
    {6, {"flamethrower", "air_cutter", "dragon_pulse", "focus_blast", "roost"}},
    {9, {"surf", "ice_beam", "flash_cannon", "protect", "earthquake"}},
    {18, {"facade", "aerial_ace", "steel_wing", "roost", "u_turn"}},
    {59, {"flare_blitz", "extremespeed", "crunch", "thunder_fang", "will_o_wisp"}},
    {62, {"waterfall", "brick_break", "ice_punch", "hypnosis", "bulk_up"}},
    {65, {"psychic_m", "shadow_ball", "focus_blast", "recover", "calm_mind"}},
    {68, {"cross_chop", "stone_edge", "ice_punch", "payback", "bulk_up"}},
    {76, {"earthquake", "stone_edge", "gyro_ball", "fire_punch", "stealth_rock"}},
    {80, {"surf", "psychic_m", "ice_beam", "slack_off", "calm_mind"}},
    {82, {"thunderbolt", "flash_cannon", "thunder_wave", "protect", "tri_attack"}},
    {87, {"surf", "ice_beam", "aqua_jet", "rest", "sleep_talk"}},
    {91, {"ice_beam", "surf", "spikes", "toxic", "protect"}},
    {94, {"shadow_ball", "sludge_bomb", "thunderbolt", "focus_blast", "hypnosis"}},
    {103, {"psychic_m", "energy_ball", "sleep", "leech_seed", "reflect"}},
    {121, {"surf", "psychic_m", "ice_beam", "thunderbolt", "recover"}},
    {126, {"flamethrower", "thunderpunch", "psychic_m", "focus_blast", "confuse_ray"}},
    {130, {"waterfall", "ice_fang", "earthquake", "dragon_dance", "iron_head"}},
    {131, {"surf", "ice_beam", "thunderbolt", "confuse_ray", "sing"}},
    {134, {"surf", "ice_beam", "shadow_ball", "protect", "toxic"}},
    {135, {"thunderbolt", "shadow_ball", "signal_beam", "thunder_wave", "substitute"}},
    {136, {"fire_fang", "dig", "iron_tail", "quick", "will_o_wisp"}},
    {143, {"body_slam", "crunch", "earthquake", "rest", "sleep_talk"}},
    {149, {"dragon_pulse", "earthquake", "fire_punch", "thunder_wave", "roost"}},
    {169, {"air_slash", "cross_poison", "u_turn", "roost", "confuse_ray"}},
    {215, {"ice_punch", "faint_attack", "brick_break", "swords_dance", "quick"}},
};

namespace {

// Returns a reference into the constant table. A caller that wants to change moves has to copy the
// array first, as applyEndgameSet does.
const std::array<std::string, 5>& setOf(const EndgameSetTable& table, std::int32_t species, const char* missing) {
  const auto set = table.find(species);
  if (set == table.end()) {
    throw std::runtime_error(missing);
  }
  return set->second;
}

// Compares whole names, so "tower_floor4" is not low; that floor has changes of its own.
bool isLowTowerFloor(const std::string& room) {
  return room == "tower_floor1" || room == "tower_floor2" || room == "tower_floor3";
}

// The changes of the first three tower floors, where the fighters are weaker.
void weakenForLowFloor(std::int32_t species, std::array<std::string, 5>& moves) {
  switch (species) {
    case 65:
      // Both slots must change together. The tower set of 65 already has "psybeam" in slot 4, so
      // putting it in slot 0 alone would leave four distinct moves and checkEndgameSet would
      // throw.
      moves[0] = "psybeam";
      moves[4] = "confusion";
      break;
    case 68:
      moves[0] = "karate_chop";
      break;
    case 103:
      moves[0] = "confusion";
      break;
    case 82:
    case 135:
      // Slot 0 holds "thunderbolt" in the tower sets of both species, which is why they share one
      // case.
      moves[0] = "thundershock";
      break;
    case 121:
      moves[1] = "bubblebeam";
      break;
    case 131:
      moves[1] = "icy_wind";
      break;
    default:
      break;
  }
}

// Runs on a fresh copy of the tower set, never on one weakenForLowFloor has changed, because a
// room cannot be both a low floor and the fourth. For 65 this means "psychic_m" stays and only
// "thunderpunch" in slot 2 becomes "confusion".
void changeForFourthFloor(std::int32_t species, std::array<std::string, 5>& moves) {
  switch (species) {
    case 143:
      // The only case that swaps the whole array: "rest" and "sleep_talk" give way to
      // "defense_curl" and "rollout", and the other three moves stay.
      moves = {"body_slam", "earthquake", "defense_curl", "rollout", "strength"};
      break;
    case 94:
      moves[1] = "lick";
      break;
    case 36:
      moves[1] = "fire_punch";
      break;
    case 65:
      moves[2] = "confusion";
      break;
    case 91:
      moves[1] = "icy_wind";
      break;
    default:
      break;
  }
}

// League trainers are known by identifier, not by role: a prefix for the league and one exact name
// for the champion.
bool isLeagueTrainer(const std::string& id) { return id.starts_with("trainer_league") || id == "trainer_champion"; }

}  // namespace

// Replaces each equal entry in place and does nothing if the old name is absent. It does not look
// for the new name in the list; a repeat made this way shows up in the count of checkEndgameSet.
void replaceMoveName(std::span<std::string> moves, const std::string& oldName, const std::string& newName) {
  std::replace(moves.begin(), moves.end(), oldName, newName);
}

void checkEndgameSet(const Database& database, Zevuduz& record, std::array<std::string, 5> moves) {
  // Up to level 63 the set gets "sand_attack" instead. A rental 134 at level 50 is changed, one at
  // level 64 keeps "acid_armor", and the league set does not contain the move at all.
  if (record.species == 134 && record.level <= 63) {
    replaceMoveName(moves, "acid_armor", "sand_attack");
  }
  // The old moves go before the new ones are checked, so after an exception the record holds only
  // the moves accepted so far.
  record.moves.clear();
  for (const std::string& move : moves) {
    const auto known = database.moves.find(move);
    if (known == database.moves.end() || !moveLegality(record.species, record.level, move).legal) {
      throw std::runtime_error("Illegal endgame move: " + std::to_string(record.species) + ":" + move);
    }
    const bool learned = std::any_of(record.moves.begin(), record.moves.end(),
                                     [&](const ZevuduzMove& entry) { return entry.id == move; });
    // A repeated move is skipped rather than refused here. The count below then finds fewer than
    // five and throws.
    if (!learned) {
      record.moves.push_back(ZevuduzMove{move, known->second.pp, 0, std::nullopt});
    }
  }
  if (record.moves.size() != 5) {
    throw std::runtime_error("Endgame sets need five distinct moves");
  }
  // The HP is computed from the record itself, so species, level and IVs must be final before this
  // function is called.
  record.hp = zevuduzStat(speciesAt(database, record.species), record, 0);
}

void applyEndgameSet(const EndgameSetTable& table, bool tower, const std::string& room, bool league,
                     const Database& database, std::vector<Zevuduz>& team) {
  for (Zevuduz& member : team) {
    // A copy, so the changes for one member do not reach the shared table or the next member of
    // the same species.
    std::array<std::string, 5> moves = setOf(table, member.species, "Missing endgame set");
    std::string heldItem = "goldberry";
    if (tower && isLowTowerFloor(room)) {
      weakenForLowFloor(member.species, moves);
      heldItem = "berry";
    }
    if (tower && room == "tower_floor4") {
      changeForFourthFloor(member.species, moves);
    }
    if (league) {
      // Set before checkEndgameSet because that call computes the HP from the record.
      member.iv.fill(30);
    }
    checkEndgameSet(database, member, std::move(moves));
    // Outside the tower this clears whatever the member held before. In the tower it is "berry" on
    // the first three floors and "goldberry" elsewhere.
    member.heldItem = tower ? heldItem : std::string();
  }
  // A league team carries exactly one Gold Berry, on its last Zevuduz.
  if (league && !team.empty()) {
    team.back().heldItem = "goldberry";
  }
}

std::vector<Zevuduz> rentalTeam(const Database& database, std::uint64_t teamIndex) {
  // The index is unsigned, so this one comparison bounds it: 0 to 2 pass, and 3 is refused before
  // the array is read.
  if (teamIndex >= rentalTeamSpecies.size()) {
    throw std::runtime_error("Invalid rental team");
  }
  std::vector<Zevuduz> team;
  for (const std::int32_t species : rentalTeamSpecies[teamIndex]) {
    Zevuduz record;
    record.species = species;
    record.level = 50;
    // Keeps the experience in step with the level, using the growth of this species.
    record.experience = experienceForLevel(speciesAt(database, species), 50);
    const auto set = towerEndgameSets.find(species);
    if (set == towerEndgameSets.end()) {
      throw std::out_of_range("map::at:  key not found");
    }
    std::array<std::string, 5> moves = set->second;
    if (species == 9) {
      // Replaces "strength", the last move of the tower set of 9, for the rental only. Tower
      // fighters keep the table's move.
      moves[4] = "earthquake";
    }
    checkEndgameSet(database, record, std::move(moves));
    record.heldItem = "goldberry";
    team.push_back(std::move(record));
  }
  return team;
}

// Changes the teams in place and neither adds nor removes actors. One species without a set, or
// one illegal move, ends the whole pass with an exception, and the teams handled before it stay
// changed.
void Database::applyEndgameSets() {
  for (auto& [roomId, room] : maps) {
    for (Actor& actor : room.actors) {
      // Package characters keep their authored teams.
      if (packageRegistry && packageRegistry->findWorldActor(actor.id) != nullptr) {
        continue;
      }
      const bool tower = actor.role == "towerfighter";
      const bool league = isLeagueTrainer(actor.id);
      if (!tower && !league) {
        continue;
      }
      // The league test decides the table, so an actor that met both tests would draw from the
      // league sets.
      const EndgameSetTable& table = league ? leagueEndgameSets : towerEndgameSets;
      applyEndgameSet(table, tower, roomId, league, *this, actor.team);
      // Alternative teams follow the same rules as the main one. Each alternative league team
      // therefore gets its own Gold Berry on its last member, and its species need sets as well.
      for (std::vector<Zevuduz>& further : actor.alternativeTeams) {
        applyEndgameSet(table, tower, roomId, league, *this, further);
      }
    }
  }
}

}  // namespace yorl
