// Heal Bell and Aromatherapy: the whole party of the user's side is cured, reserves included.
#include <stdexcept>

#include "content/battle_rules.h"
#include "content/zevuduz_rules.h"
#include "game/base/feature_context.h"
#include "game/battle/abilities/ability_ids.h"
#include "game/battle/battle_feature.h"

namespace yorl {

namespace {

// Removes status conditions from one side's whole party and returns the messages in party order
// after an opening line. The active battler is read first, because its ability decides who is left
// out and its slot is treated differently from the reserves. Soundproof matters only to Heal Bell;
// the other kind reaches each member.
constexpr std::int32_t kPartyCureMoldBreaker = 104;

// Status, its counters and the freeze mark are cleared together so that no old counter carries
// into a later status. Nightmare is left out, as only the active slot clears it.
void partyCureClear(Zevuduz& member) {
  member.status = 0;
  member.statusTurns = 0;
  member.toxicCounter = 0;
  member.freezeStarted = false;
}

}  // namespace

BattleMessages BattleFeature::cureParty(bool userSide, PartyCureKind kind) {
  if (static_cast<std::int32_t>(kind) < 0 || static_cast<std::int32_t>(kind) > 1) {
    throw std::invalid_argument("Invalid party cure kind");
  }
  std::vector<Zevuduz>& party = partyOf(userSide);
  const std::int32_t active = userSide ? ctx_.tools.battle.playerActive : ctx_.tools.battle.opponentActive;
  // Checked before any member changes; this also rejects an empty party.
  if (active < 0 || static_cast<std::size_t>(active) >= party.size()) {
    throw std::invalid_argument("Invalid party cure active index");
  }
  const bool healBell = kind == PartyCureKind::HealBell;
  const std::int32_t userAbility = activeAbility(party[static_cast<std::size_t>(active)]);
  BattleMessages messages =
      healBell ? singleBattleMessage("battle.effect.heal_bell", "A clear bell rings. ")
               : singleBattleMessage("battle.effect.aromatherapy", "A soothing aroma fills the team. ");
  const bool soundproofUser = healBell && userAbility == kSoundproof;
  const auto cured = [&](const Zevuduz& member) {
    messages.push_back(
        {"battle.effect.party_cured", "{name} is healthy again. ", {{"name", battleName(member, 0, true)}}});
  };
  for (std::size_t slot = 0; slot < party.size(); ++slot) {
    Zevuduz& member = party[slot];
    if (static_cast<std::int32_t>(slot) == active) {
      // The protected active battler is skipped with a message, while a protected reserve below is
      // skipped silently.
      if (soundproofUser) {
        messages.push_back({"battle.effect.soundproof_named",
                            "{name} is protected by Soundproof. ",
                            {{"name", battleName(member, 0, true)}}});
        continue;
      }
      // Must be read before the clearing, which erases what it tests. Nightmare alone is enough
      // for a cure message here, but not for a reserve.
      const bool report = member.status != 0 || member.nightmare;
      partyCureClear(member);
      member.nightmare = false;
      if (report) cured(member);
      continue;
    }
    const std::int32_t ability =
        toGen4Ability(static_cast<std::uint32_t>(gen4::abilityOf(member.species, member))).value();
    // A Mold Breaker user lets Heal Bell reach reserves with Soundproof.
    if (healBell && ability == kSoundproof && userAbility != kPartyCureMoldBreaker) continue;
    const bool report = member.status != 0;
    partyCureClear(member);
    if (report) cured(member);
  }
  return messages;
}

}  // namespace yorl
