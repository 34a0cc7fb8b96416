// The rules of the moves that copy moves (Mimic, Sketch, Transform) and of those that change the user's type.
#include "game/battle/rules/move_copy_rules.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "content/gen4/tables.h"

namespace yorl {

namespace {

// Validates and computes the results of moves that copy moves or change the user's type, without
// touching a battler. For Mimic, moveCopyCheck finds the slot and mimicReplacement repeats that
// check before it builds a new move set; transformMoveSet and checkTransformBody prepare the moves
// and body for Transform. The type functions return the new type, or no value when the move fails.
// Malformed input throws, whereas a move that merely fails is reported through a result code or an
// empty optional.
void checkBattleTypes(const BattleTypes& types) {
  if (types[0] < 0 || types[0] > 17 || types[1] < 0 || types[1] > 17) {
    throw std::invalid_argument("Invalid battle type");
  }
}

bool hasBattleType(const BattleTypes& types, std::int32_t type) { return types[0] == type || types[1] == type; }

// The PP range starts at 1, so a candidate without PP is malformed here rather than a failed copy.
bool validCandidate(const MoveCopyCandidate& candidate) {
  return !candidate.name.empty() && candidate.number != 0 && candidate.pp >= 1 && candidate.pp <= 64;
}

}  // namespace

void checkTemporaryMoves(const std::vector<ZevuduzMove>& moves) {
  if (moves.empty() || moves.size() > 5) {
    throw std::invalid_argument("Invalid temporary move count");
  }
  for (const ZevuduzMove& move : moves) {
    if (move.id.empty() || move.pp < 0 || move.pp > 64 || move.ppUps < 0 || move.ppUps > 3) {
      throw std::invalid_argument("Invalid temporary move");
    }
  }
}

// Each move needs its own mark saying whether it is temporary, and a transformed set must have all
// of them true.
void checkBattleMoveSet(const BattleMoveSet& set) {
  checkTemporaryMoves(set.moves);
  if (set.temporaryMarks.size() != set.moves.size()) {
    throw std::invalid_argument("Invalid temporary slot ownership");
  }
  if (set.transformed &&
      std::find(set.temporaryMarks.begin(), set.temporaryMarks.end(), false) != set.temporaryMarks.end()) {
    throw std::invalid_argument("Invalid transformed ownership");
  }
}

// Code 0 comes with the slot to overwrite. The failures are 1 for a move that cannot be copied, 2
// for a transformed user, 3 for a substitute, 4 for a move already known and 5 for no Mimic slot.
MoveCopyCheck moveCopyCheck(const std::vector<ZevuduzMove>& moves, const MoveCopyCandidate& candidate, bool transformed,
                            bool substitute) {
  checkTemporaryMoves(moves);
  if (transformed) return {2, std::nullopt};
  if (substitute) return {3, std::nullopt};
  static constexpr std::array<std::int32_t, 6> kUncopyable{0, 102, 118, 165, 166, 448};
  // Runs before the candidate check, so number 0 gives code 1 instead of an exception.
  if (std::find(kUncopyable.begin(), kUncopyable.end(), candidate.number) != kUncopyable.end()) {
    return {1, std::nullopt};
  }
  if (!validCandidate(candidate)) {
    throw std::invalid_argument("Invalid move-copy candidate");
  }
  std::optional<std::size_t> mimicSlot;
  // The whole list is scanned even after Mimic is found, because a later slot may already hold the
  // candidate and that must give code 4.
  for (std::size_t slot = 0; slot < moves.size(); ++slot) {
    if (moves[slot].id == candidate.name) {
      return {4, std::nullopt};
    }
    if (!mimicSlot.has_value() && moves[slot].id == "mimic") {
      mimicSlot = slot;
    }
  }
  return mimicSlot.has_value() ? MoveCopyCheck{0, mimicSlot} : MoveCopyCheck{5, std::nullopt};
}

BattleMoveSet mimicReplacement(const BattleMoveSet& set, const MoveCopyCandidate& candidate, std::size_t slot) {
  checkBattleMoveSet(set);
  if (!validCandidate(candidate)) {
    throw std::invalid_argument("Invalid move-copy candidate");
  }
  // The slot must be the one the check finds now, which catches a set that changed in between. The
  // substitute is passed as absent, so the caller has to test for it beforehand.
  if (moveCopyCheck(set.moves, candidate, set.transformed, false) != MoveCopyCheck{0, slot}) {
    throw std::invalid_argument("Invalid Mimic replacement");
  }
  BattleMoveSet copy = set;
  copy.moves[slot].id = candidate.name;
  // At most 5 PP are granted: 40 becomes 5, while 3 stays 3. The slot keeps its ppUps.
  copy.moves[slot].pp = std::min(candidate.pp, 5);
  copy.temporaryMarks[slot] = true;
  return copy;
}

BattleMoveSet transformMoveSet(const std::vector<ZevuduzMove>& userMoves,
                               const std::vector<MoveCopyCandidate>& target) {
  checkTemporaryMoves(userMoves);
  if (target.empty() || target.size() > 5) {
    throw std::invalid_argument("Invalid Transform move count");
  }
  BattleMoveSet set;
  set.transformed = true;
  for (std::size_t slot = 0; slot < target.size(); ++slot) {
    if (!validCandidate(target[slot])) {
      throw std::invalid_argument("Invalid move-copy candidate");
    }
    // PP Ups stay with the user's slot and are not taken from the target. If the user knows two
    // moves and the target four, slots 2 and 3 get 0.
    const std::int32_t ppUps = slot < userMoves.size() ? userMoves[slot].ppUps : 0;
    set.moves.push_back(ZevuduzMove{target[slot].name, std::min(target[slot].pp, 5), ppUps, std::nullopt});
    set.temporaryMarks.push_back(true);
  }
  return set;
}

// The body is taken by value, so the caller's copy keeps its stats. Validation comes first, and
// only then does Power Trick exchange the first two stats.
TransformBody checkTransformBody(TransformBody body, bool powerTrick) {
  checkBattleTypes(body.types);
  if (body.species < 1 || body.species > 493 || body.weight <= 0 || body.form < 0 || body.gender < 0 ||
      body.gender > 2) {
    throw std::invalid_argument("Invalid Transform body");
  }
  for (const std::int32_t stat : body.stats) {
    if (stat < 1 || stat > 65535) throw std::invalid_argument("Invalid Transform raw stat");
  }
  for (const std::int32_t iv : body.iv) {
    if (iv < 0 || iv > 31) throw std::invalid_argument("Invalid Transform IV");
  }
  for (const std::int32_t stage : body.stages) {
    if (stage < -6 || stage > 6) throw std::invalid_argument("Invalid Transform stage");
  }
  if (powerTrick) {
    std::swap(body.stats[0], body.stats[1]);
  }
  return body;
}

// The codes differ from those of moveCopyCheck although the type is the same: 0 comes with the
// slot, 1 is a substitute, 2 a move that cannot be sketched, 3 a move already known and 4 no
// Sketch slot. An empty move list is accepted and ends in 4.
MoveCopyCheck sketchCheck(const std::vector<ZevuduzMove>& moves, std::int32_t sourceNumber, bool substitute) {
  if (sourceNumber < 0 || sourceNumber > 467 || moves.size() >= 6) {
    throw std::invalid_argument("Invalid Sketch context");
  }
  if (substitute) return {1, std::nullopt};
  if (sourceNumber == 0 || sourceNumber == 165 || sourceNumber == 166 || sourceNumber == 448) {
    return {2, std::nullopt};
  }
  std::optional<std::size_t> sketchSlot;
  for (std::size_t slot = 0; slot < moves.size(); ++slot) {
    const gen4::MoveData* row = gen4::findMoveData(moves[slot].id);
    // A name missing from the move table throws, since its number could not be compared with the
    // source.
    if (row == nullptr) {
      throw std::invalid_argument("Unknown learned move in Sketch context");
    }
    if (row->number == sourceNumber) {
      return {3, std::nullopt};
    }
    if (!sketchSlot.has_value() && row->number == 166) {
      sketchSlot = slot;
    }
  }
  return sketchSlot.has_value() ? MoveCopyCheck{0, sketchSlot} : MoveCopyCheck{4, std::nullopt};
}

std::optional<std::int32_t> conversionType(const BattleTypes& types, const std::vector<ConversionMove>& moves,
                                           Random& random) {
  checkBattleTypes(types);
  // A battler may know five moves in this game, so five entries are valid.
  if (moves.empty() || moves.size() > 5) {
    throw std::invalid_argument("Invalid Conversion move count");
  }
  std::vector<std::int32_t> effective;
  bool anyQualifies = false;
  for (const ConversionMove& move : moves) {
    if (move.type < 0 || move.type > 17) {
      throw std::invalid_argument("Invalid battle type");
    }
    if (move.number == 0) {
      throw std::invalid_argument("Invalid Conversion move");
    }
    // Type 17 is replaced by 13 for a battler that has 13, and by 0 otherwise. In the first case
    // the move cannot qualify, because the battler already has that type.
    const std::int32_t type = move.type == 17 ? (hasBattleType(types, 13) ? 13 : 0) : move.type;
    const bool qualifies = move.number != 160 && !hasBattleType(types, type);
    // Rejected moves keep their place as -1, so the draw still covers the full move count. Two
    // moves of the same qualifying type make that type twice as likely.
    effective.push_back(qualifies ? type : -1);
    anyQualifies = anyQualifies || qualifies;
  }
  // Needed before the loop below, which would never end if each entry were -1.
  if (!anyQualifies) {
    return std::nullopt;
  }
  const auto count = static_cast<std::int32_t>(effective.size());
  // Draws again until a qualifying entry comes up, so the number of random values used varies.
  while (true) {
    const std::int32_t drawn = effective[static_cast<std::size_t>(random.nextInRange(0, count - 1))];
    if (drawn >= 0) {
      return drawn;
    }
  }
}

std::optional<std::int32_t> conversion2Type(const BattleTypes& types, std::int32_t moveType, bool hasMove,
                                            bool inProgress, bool blocked, const std::vector<TypeChartRow>& rows,
                                            Random& random) {
  checkBattleTypes(types);
  if (moveType < 0 || moveType > 17) {
    throw std::invalid_argument("Invalid battle type");
  }
  if (rows.empty() || rows.size() > 2147483647U) {
    throw std::invalid_argument("Invalid Conversion2 table");
  }
  // Marker rows hold no matchup. They skip validation and never fit, but they still take part in
  // the draw.
  const auto marker = [](const TypeChartRow& row) { return row.attacking == 254 || row.attacking == 255; };
  for (const TypeChartRow& row : rows) {
    if (!marker(row) &&
        (row.attacking > 17 || row.defending > 17 || (row.factor != 0 && row.factor != 5 && row.factor != 20))) {
      throw std::invalid_argument("Invalid sparse type row");
    }
  }
  if (!hasMove || inProgress || blocked) {
    return std::nullopt;
  }
  // Looks for a type that resists the move (5) or is immune to it (0) and that the battler lacks.
  // In typeChartRows, move type 10 fits 10, 15 and 16; a battler that already has 16 can become 10
  // or 15.
  const auto fits = [&](const TypeChartRow& row) {
    return !marker(row) && row.attacking == static_cast<std::uint32_t>(moveType) && row.defending <= 17 &&
           row.factor <= 5 && !hasBattleType(types, static_cast<std::int32_t>(row.defending));
  };
  const auto count = static_cast<std::int32_t>(rows.size());
  // The draw covers the whole table, so misses are common. The limit ends the search when nothing
  // fits, and the scan below then settles it by taking the first fitting row, if there is one.
  for (std::int32_t draw = 0; draw < 1000; ++draw) {
    const TypeChartRow& row = rows[static_cast<std::size_t>(random.nextInRange(0, count - 1))];
    if (fits(row)) {
      return static_cast<std::int32_t>(row.defending);
    }
  }
  const auto found = std::find_if(rows.begin(), rows.end(), fits);
  if (found == rows.end()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(found->defending);
}

std::optional<std::int32_t> camouflageType(const BattleTypes& types, std::int32_t terrain) {
  checkBattleTypes(types);
  // Indexed by terrain, so its length and the range check below must change together. Terrain 7,
  // for example, gives type 2.
  static constexpr std::array<std::int32_t, 13> kTerrainTypes{8, 8, 4, 4, 12, 12, 5, 2, 5, 0, 8, 9, 0};
  if (terrain < 0 || terrain > 12) {
    throw std::invalid_argument("Invalid camouflage terrain");
  }
  const std::int32_t type = kTerrainTypes[static_cast<std::size_t>(terrain)];
  // Fails if either of the battler's types matches already, even when the other one differs.
  if (hasBattleType(types, type)) {
    return std::nullopt;
  }
  return type;
}

const std::vector<TypeChartRow>& typeChartRows() {
  // Built once on the first call and shared afterwards, so the returned reference stays valid.
  // Pairs that are not listed have no row, and the order decides which row a given draw picks.
  static const std::vector<TypeChartRow> kRows = [] {
    // Attacking type, then its pairs of defending type and factor, in the order the table keeps them.
    const std::vector<std::vector<std::uint32_t>> byAttacker = {
        {0, 12, 5, 16, 5},
        {1, 1, 5, 2, 5, 4, 20, 5, 20, 11, 20, 12, 5, 14, 5, 16, 20},
        {2, 1, 20, 2, 5, 4, 5, 8, 20, 12, 20, 14, 5},
        {3, 2, 20, 3, 5, 4, 5, 8, 0, 9, 20, 14, 5},
        {4, 1, 5, 2, 20, 4, 5, 7, 5, 8, 20, 9, 5, 11, 5, 12, 20, 14, 5, 16, 5},
        {5, 2, 5, 4, 20, 5, 5, 8, 20, 9, 20, 14, 20, 16, 5, 1, 5},
        {6, 0, 20, 5, 20, 7, 5, 9, 5, 10, 5, 11, 5, 12, 20, 15, 20, 16, 20},
        {7, 4, 20, 7, 5, 8, 5, 12, 5, 13, 5, 16, 0},
        {8, 1, 20, 3, 20, 4, 5, 7, 20, 9, 0, 11, 5, 12, 20, 16, 20},
        {9, 3, 5, 4, 20, 6, 20, 11, 20, 12, 5, 16, 5},
        {10, 6, 20, 7, 20, 10, 5, 15, 0, 16, 5},
        {11, 1, 5, 4, 20, 6, 5, 7, 5, 9, 5, 10, 20, 13, 5, 15, 20, 16, 5},
        {12, 1, 20, 5, 20, 6, 5, 8, 5, 9, 20, 11, 20, 16, 5},
        {13, 0, 0, 10, 20, 15, 5, 16, 5, 13, 20},
        {14, 14, 20, 16, 5},
        {15, 6, 5, 10, 20, 13, 20, 15, 5, 16, 5},
        {16, 1, 5, 2, 5, 3, 5, 5, 20, 12, 20, 16, 5},
    };
    std::vector<TypeChartRow> rows;
    for (const std::vector<std::uint32_t>& attacker : byAttacker) {
      // Walks the pairs after the leading attacker: {0, 12, 5, 16, 5} becomes the rows (0, 12, 5)
      // and (0, 16, 5).
      for (std::size_t i = 1; i + 1 < attacker.size(); i += 2) {
        rows.push_back({attacker[0], attacker[i], attacker[i + 1]});
      }
    }
    rows.push_back({254, 254, 0});
    // These two immunities sit between the markers but are ordinary rows to conversion2Type, so a
    // move of type 0 can lead to type 13.
    rows.push_back({0, 13, 0});
    rows.push_back({6, 13, 0});
    rows.push_back({255, 255, 0});
    return rows;
  }();
  return kRows;
}

}  // namespace yorl
