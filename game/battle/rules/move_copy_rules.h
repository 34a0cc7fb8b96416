// The rules of the moves that copy moves (Mimic, Sketch, Transform) and of those that change the user's type.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/zevuduz.h"
#include "core/random.h"

namespace yorl {

// A battler's move list in battle with one temporary mark per slot.
struct BattleMoveSet {
  std::vector<ZevuduzMove> moves;
  std::vector<bool> temporaryMarks;
  bool transformed = false;
};

struct MoveCopyCandidate {
  std::string name;
  std::int32_t number = 0;
  std::int32_t pp = 0;
};

struct MoveCopyCheck {
  std::int32_t code = 0;
  std::optional<std::size_t> slot;

  bool operator==(const MoveCopyCheck&) const = default;
};

struct TypeChartRow {
  std::uint32_t attacking = 0;
  std::uint32_t defending = 0;
  std::uint32_t factor = 0;
};

// Both types of a battler; one type stands in both places.
using BattleTypes = std::array<std::int32_t, 2>;

// One move of the user for Conversion: its move number and its type.
struct ConversionMove {
  std::int32_t number = 0;
  std::int32_t type = 0;
};

// What Transform copies from the target.
struct TransformBody {
  std::int32_t species = 0;
  // Attack, Defense, Sp. Atk, Sp. Def, Speed.
  std::array<std::int32_t, 5> stats{};
  std::array<std::int32_t, 6> iv{};
  std::array<std::int32_t, 7> stages{};
  std::int32_t weight = 0;
  BattleTypes types{};
  std::int32_t form = 0;
  bool shiny = false;
  std::int32_t ability = 0;
  std::uint32_t personality = 0;
  // 0 male, 1 female, 2 genderless.
  std::int32_t gender = 0;
};

void checkTemporaryMoves(const std::vector<ZevuduzMove>& moves);
void checkBattleMoveSet(const BattleMoveSet& set);
// Mimic: 0 copy into `slot`, 1 cannot be copied, 2 transformed user, 3 substitute, 4 already known, 5 no Mimic slot.
MoveCopyCheck moveCopyCheck(const std::vector<ZevuduzMove>& moves, const MoveCopyCandidate& candidate, bool transformed,
                            bool substitute);
BattleMoveSet mimicReplacement(const BattleMoveSet& set, const MoveCopyCandidate& candidate, std::size_t slot);
BattleMoveSet transformMoveSet(const std::vector<ZevuduzMove>& userMoves, const std::vector<MoveCopyCandidate>& target);
// The validated body, with Attack and Defense exchanged under Power Trick.
TransformBody checkTransformBody(TransformBody body, bool powerTrick);
// Sketch: 0 copy into `slot`, 1 substitute, 2 cannot be sketched, 3 already known, 4 no Sketch slot.
MoveCopyCheck sketchCheck(const std::vector<ZevuduzMove>& moves, std::int32_t sourceNumber, bool substitute);
std::optional<std::int32_t> conversionType(const BattleTypes& types, const std::vector<ConversionMove>& moves,
                                           Random& random);
std::optional<std::int32_t> conversion2Type(const BattleTypes& types, std::int32_t moveType, bool hasMove,
                                            bool inProgress, bool blocked, const std::vector<TypeChartRow>& rows,
                                            Random& random);
std::optional<std::int32_t> camouflageType(const BattleTypes& types, std::int32_t terrain);
const std::vector<TypeChartRow>& typeChartRows();

}  // namespace yorl
