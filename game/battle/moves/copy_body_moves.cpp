// Transform turns the user into a copy of the target; Sketch learns the target's last move for good.
#include <stdexcept>

#include "content/battle_rules.h"
#include "content/gen4/tables.h"
#include "content/zevuduz_rules.h"
#include "game/base/neighbour_rules.h"
#include "game/base/terms.h"
#include "game/battle/moves/effect_call.h"
#include "game/battle/rules/move_copy_rules.h"

namespace yorl::detail {

// Gathers the copy in local values first and writes to user_ only after every check, so an unknown
// move or a refused body leaves the user as it was.
AttackResult EffectCall::transform() {
  const std::string& charging = target_.chargingMove;
  const bool hidden = charging == "fly" || charging == "dig" || charging == "dive" || charging == "bounce" ||
                      charging == "shadow_force";
  // Fails against a fainted target, one that is itself transformed, or one hidden by the charging
  // turn of the listed moves.
  if (target_.hp <= 0 || target_.transformed || hidden) {
    return failEffect(singleBattleMessage("battle.effect.transform_failed", "Transform has no effect. "));
  }
  // Number and PP come from the move table and not from the target's slot, so PP the target has
  // spent has no influence here.
  std::vector<MoveCopyCandidate> targetMoves;
  for (const ZevuduzMove& slot : target_.moves) {
    const gen4::MoveData* row = gen4::findMoveData(slot.id);
    if (row == nullptr) {
      throw std::invalid_argument("Unknown Transform move");
    }
    targetMoves.push_back({slot.id, row->number, row->pp});
  }
  const BattleMoveSet set = transformMoveSet(user_.moves, targetMoves);

  const Species view = effectiveSpecies(database_, target_);
  TransformBody body;
  body.species = target_.battleSpeciesId();
  body.weight = view.weight;
  // A species with one type gets it in both places, since the pair has no empty value.
  body.types = {view.firstType, view.hasSecondType ? view.secondType : view.firstType};
  // Stats 1 to 5 go to indices 0 to 4; stat 0 is not copied, and the user's HP is not touched
  // either.
  for (std::int32_t stat = 1; stat <= 5; ++stat) {
    body.stats[static_cast<std::size_t>(stat - 1)] = battleStat(view, target_, stat);
  }
  body.stages = target_.stages;
  body.ability = currentAbility(target_);
  if (target_.transformed) {
    body.iv = target_.transformIv;
    body.form = target_.transformForm;
    body.shiny = target_.transformShiny;
    body.personality = target_.transformPersonality;
    body.gender = static_cast<std::int32_t>(target_.transformGender);
  } else {
    body.iv = target_.iv;
    body.form = target_.form;
    body.shiny = isShiny(target_);
    body.personality = target_.personality;
    body.gender = static_cast<std::int32_t>(battleGender(target_));
  }
  // Receives the user's Power Trick state as well, and what it returns is what gets written below.
  body = checkTransformBody(body, user_.powerTrick);

  // Saved only if nothing is saved yet. After an earlier Mimic user_.moves already holds a
  // borrowed move, and saving it now would overwrite the permanent list.
  if (!user_.savedMoves.has_value()) {
    user_.savedMoves = user_.moves;
  }
  user_.moves = set.moves;
  user_.temporarySlots = set.temporaryMarks;
  user_.transformSpecies = body.species;
  user_.transformWeight = body.weight;
  user_.transformForm = body.form;
  user_.transformGender = static_cast<Gender>(body.gender);
  user_.transformShiny = body.shiny;
  user_.transformPersonality = body.personality;
  user_.transformStats = body.stats;
  user_.transformIv = body.iv;
  user_.transformed = true;
  user_.overrideTypes = body.types;
  user_.typeOverridden = true;
  user_.stages = body.stages;
  user_.abilityOverride = body.ability;
  user_.abilityOverridden = true;
  // Entry abilities count as unused again, and the result names the user's side, 1 for side 0 and
  // 2 for side 1, so that the copied ability can take effect as on entry.
  user_.usedEntryAbilities = 0;
  // The disabled move and the used slots refer to the move list that was just replaced.
  user_.disabledMove.clear();
  user_.disableTurns = 0;
  user_.usedMoveSlots.clear();
  result_.abilityEntrySides = userSide_ == 0 ? 1 : 2;
  // A plain copy of the number, because the text below is rendered later and must not refer to the
  // local body.
  const std::int32_t species = body.species;
  return finishEffect(singleBattleMessage("battle.effect.transform", "{userSubject} transforms into {species}. ",
                                          {{"userSubject", userRole(0, true)},
                                           {"species", LocalizedText([species](const Localization& localization) {
                                              return localizedSpeciesName(localization, species);
                                            })}}),
                      false);
}

// Replaces the slot chosen by sketchCheck with the target's last move. A transformed user fails at
// once, as its current moves are not its own.
AttackResult EffectCall::sketch() {
  if (user_.transformed) {
    return failEffect(singleBattleMessage("battle.effect.sketch_failed", "Sketch has no effect. "));
  }
  const std::string source = target_.lastMove;
  // Stays 0 when the target has no last move. That case goes to sketchCheck, while a name the
  // table does not know throws.
  std::int32_t number = 0;
  if (!source.empty()) {
    const gen4::MoveData* row = gen4::findMoveData(source);
    if (row == nullptr) {
      throw std::invalid_argument("Unknown Sketch buffer move");
    }
    number = row->number;
  }
  const MoveCopyCheck check = sketchCheck(user_.moves, number, target_.substituteHp >= 1);
  if (check.code != 0) {
    return failEffect(singleBattleMessage("battle.effect.sketch_cannot_copy", "Sketch cannot copy this move. "));
  }
  const Move& record = database_.moves.at(source);
  // Learning move number 387 clears the record of used slots, just as mimic does.
  if (number == 387) {
    user_.usedMoveSlots.clear();
  }
  // The slot is read only after the check returned code 0.
  ZevuduzMove& slot = user_.moves.at(*check.slot);
  slot.id = source;
  // The new move starts with the PP of its database record, not with what was left in the old
  // slot.
  slot.pp = record.pp;
  slot.extraMembers.reset();
  // The permanent list learns the move too, unless the slot holds a move copied for this battle only.
  const bool temporary = *check.slot < user_.temporarySlots.size() && user_.temporarySlots[*check.slot];
  // A slot beyond the end of the marks counts as permanent. With no saved list, user_.moves is
  // itself the permanent one and the change above is enough.
  if (user_.savedMoves.has_value() && !temporary && *check.slot < user_.savedMoves->size()) {
    (*user_.savedMoves)[*check.slot] = slot;
  }
  result_.messages = singleBattleMessage("battle.effect.sketch", "{userSubject} learns {move} with Sketch. ",
                                         {{"userSubject", userRole(0, true)}, {"move", battleMove(source)}});
  return plainCopy();
}

}  // namespace yorl::detail
