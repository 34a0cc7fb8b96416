// Experience shares and level-ups: participants and Exp. Share holders, the trainer, traded and Lucky Egg factors,
// and the moves learned or offered at each level passed.
#include "game/battle/flow/experience_awards.h"

#include <algorithm>
#include <stdexcept>

#include "content/database.h"
#include "content/evolution_check.h"
#include "content/experience.h"
#include "content/gen4/tables.h"
#include "content/zevuduz_rules.h"

namespace yorl {

namespace {

// Shares out the experience of a defeated battler and applies it, in two separate steps. The first
// step computes one award per party slot and changes nothing. The second takes one Zevuduz and one
// amount, changes it in place and returns the events in the order they happened. Max HP is read
// through one helper before and after the levels, and the difference is added to current HP.
std::int32_t growthMaxHp(const Database& database, const Zevuduz& zevuduz) {
  return zevuduzStat(database.species.at(zevuduz.species), zevuduz, 0);
}

}  // namespace

std::vector<ExperienceAward> experienceAwards(std::int32_t defeatedSpecies, std::int32_t defeatedLevel,
                                              bool trainerBattle, const std::vector<Zevuduz>& party,
                                              const std::set<std::int32_t>& participants,
                                              std::uint32_t playerTrainerId) {
  const gen4::SpeciesData* data = gen4::findSpeciesData(defeatedSpecies);
  if (data == nullptr || defeatedLevel < 1 || defeatedLevel > 100) {
    throw std::invalid_argument("Invalid defeated Zevuduz");
  }
  std::vector<ExperienceAward> awards(party.size());
  std::vector<std::size_t> sharers;
  std::vector<std::size_t> holders;
  for (std::size_t slot = 0; slot < party.size(); ++slot) {
    const Zevuduz& member = party[slot];
    if (member.hp <= 0 || member.eggSteps > 0) continue;
    if (participants.contains(static_cast<std::int32_t>(slot))) sharers.push_back(slot);
    // A participant that also holds an Exp. Share stands in both lists and gets both shares added
    // together. Eggs and fainted members are in neither.
    if (member.heldItem == "exp_share") holders.push_back(slot);
  }
  const std::int32_t base = defeatedLevel * data->baseExperience;
  if (!sharers.empty()) {
    // One holder or more halves the participants' part. Level 20 with a base yield of 70 gives
    // 1400, so 200 to share; with a holder it is 100, or 50 each for two participants.
    const std::int32_t share =
        std::max(base / 7 / (holders.empty() ? 1 : 2) / static_cast<std::int32_t>(sharers.size()), 1);
    for (const std::size_t slot : sharers) awards[slot].experience = share;
  }
  if (!holders.empty()) {
    // The holders' half of that example is 1400 / 14 = 100, split among them, again with a floor
    // of 1.
    const std::int32_t share = std::max(base / 14 / static_cast<std::int32_t>(holders.size()), 1);
    for (const std::size_t slot : holders) awards[slot].experience += share;
  }
  for (std::size_t slot = 0; slot < party.size(); ++slot) {
    const Zevuduz& member = party[slot];
    ExperienceAward& award = awards[slot];
    if (member.level >= 100) award.experience = 0;
    // A slot without experience leaves here, so it is not given the effort yield either.
    if (award.experience == 0) continue;
    // Each factor truncates before the next applies: with all three, 101 becomes 151, then 226,
    // then 339.
    if (member.heldItem == "lucky_egg") award.experience = award.experience * 150 / 100;
    if (trainerBattle) award.experience = award.experience * 150 / 100;
    if (member.trainerId != playerTrainerId) award.experience = award.experience * 150 / 100;
    award.effort = data->effortYield;
  }
  return awards;
}

std::vector<GrowthEvent> awardExperience(const Database& database, Zevuduz& zevuduz, std::int64_t amount,
                                         const std::string& place, std::int32_t hour, bool checkEvolution,
                                         std::span<const Zevuduz> party) {
  if (amount < 0) throw std::invalid_argument("Negative experience award");
  std::vector<GrowthEvent> events;
  if (zevuduz.eggSteps > 0 || amount == 0 || zevuduz.level >= 100) return events;
  const Species& species = database.species.at(zevuduz.species);
  const std::int64_t ceiling = experienceForLevel(species, 100);
  // The 64-bit sum is capped at the level 100 total before it is narrowed, so a huge amount cannot
  // overflow the field.
  zevuduz.experience = static_cast<std::int32_t>(std::min<std::int64_t>(zevuduz.experience + amount, ceiling));
  const std::int32_t oldLevel = zevuduz.level;
  const std::int32_t oldMaxHp = growthMaxHp(database, zevuduz);
  while (zevuduz.level < 100 && zevuduz.experience >= experienceForLevel(species, zevuduz.level + 1)) {
    ++zevuduz.level;
    events.push_back(GrowthEvent{GrowthEvent::Kind::Level, zevuduz, {}, 0});
    for (const LevelUpMove& entry : species.levelUpMoves) {
      if (entry.level != zevuduz.level) continue;
      if (zevuduz.knowsMove(entry.move) || zevuduz.pendingMove == entry.move ||
          std::find(zevuduz.pendingMoves.begin(), zevuduz.pendingMoves.end(), entry.move) !=
              zevuduz.pendingMoves.end()) {
        continue;
      }
      // Once one move waits for a decision, later ones queue behind it, which keeps the offers in
      // the order of the levels.
      if (zevuduz.pendingMove.empty() && zevuduz.moves.size() < 5) {
        const auto move = database.moves.find(entry.move);
        if (move == database.moves.end()) throw std::runtime_error("Unknown move");
        zevuduz.moves.push_back(ZevuduzMove{entry.move, move->second.pp, 0, std::nullopt});
        // With a saved move list and no transformation, the new move goes into both lists, and its
        // slot is marked as not temporary.
        if (zevuduz.savedMoves.has_value() && !zevuduz.transformed) {
          zevuduz.savedMoves->push_back(zevuduz.moves.back());
          zevuduz.temporarySlots.push_back(false);
        }
        events.push_back(GrowthEvent{GrowthEvent::Kind::Learned, zevuduz, entry.move, 0});
      } else {
        if (zevuduz.pendingMove.empty()) {
          zevuduz.pendingMove = entry.move;
        } else {
          zevuduz.pendingMoves.push_back(entry.move);
        }
        events.push_back(GrowthEvent{GrowthEvent::Kind::Offer, zevuduz, entry.move, 0});
      }
    }
  }
  if (zevuduz.level == oldLevel) return events;
  zevuduz.appliedEV = zevuduz.ev;
  // HP grows by as much as max HP: 30 of 50 becomes 33 of 53. A fainted member stays at 0 rather
  // than being revived by a level.
  if (zevuduz.hp > 0) zevuduz.hp += growthMaxHp(database, zevuduz) - oldMaxHp;
  if (!place.empty() && place == zevuduz.caughtPlace) {
    zevuduz.changeFriendship(10, 6, 4);
  } else {
    zevuduz.changeFriendship(5, 3, 2);
  }
  // The flag stays set when the check is switched off or a move is still on offer, so the
  // evolution remains due.
  zevuduz.pendingEvolution = true;
  if (checkEvolution && zevuduz.pendingMove.empty()) {
    zevuduz.pendingEvolution = false;
    // The copy is taken first because the event pairs the state before the evolution with the
    // species found afterwards.
    const Zevuduz before = zevuduz;
    if (findEvolution(database, zevuduz, "level", "", hour, place, party)) {
      events.push_back(GrowthEvent{GrowthEvent::Kind::Evolved, before, {}, zevuduz.species});
    }
  }
  return events;
}

}  // namespace yorl
