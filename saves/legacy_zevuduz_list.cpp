// Writing and reading the Zevuduz lists of the older text save, field by field with the record checks.
#include "saves/legacy_zevuduz_list.h"

#include <iomanip>
#include <istream>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "content/zevuduz_rules.h"
#include "saves/item_key_renames.h"
#include "saves/zevuduz_checks.h"

namespace yorl {
namespace {

// Turns a vector of Zevuduz records into white-space separated text and back, with free text
// quoted so that spaces and quotation marks survive. Writer and reader walk the same field
// sequence by hand and no field carries a name, so a change in one needs its match at the same
// position in the other. The reader mixes checks with extraction and appends a record to the
// caller's list only after its last move has passed.
constexpr std::size_t kMaxListCount = 10000;
constexpr std::size_t kMaxMoves = 5;

// Each value brings its own leading space, so the caller adds none before the array and one before
// the next field: {3, 7} gives " 3 7".
template <std::size_t N>
void writeValues(std::ostream& out, const std::array<std::int32_t, N>& values) {
  for (const std::int32_t value : values) out << ' ' << value;
}

template <std::size_t N>
void readValues(std::istream& in, std::array<std::int32_t, N>& values) {
  for (std::int32_t& value : values) in >> value;
}

void requireNativeTraits(const Zevuduz& zevuduz) {
  if (!gen4::isValidZevuduzRecord(zevuduz.species, zevuduz)) throw std::runtime_error("Invalid native traits");
}

}  // namespace

std::string quoteLegacyText(std::string_view text) {
  std::ostringstream out;
  out << std::quoted(text);
  return std::move(out).str();
}

std::string readLegacyText(std::istream& in) {
  std::string text;
  in >> std::quoted(text);
  return text;
}

std::uint32_t readLegacyZevuduzIdentity(std::istream& in) {
  std::string word;
  in >> word;
  std::uint64_t value = 0;
  bool valid = !in.fail() && !word.empty();
  // The value is at most 4294967295 before each multiplication, so the 64-bit product cannot
  // overflow: 4294967296 is built as 429496729 * 10 + 6 and then fails the range test. For a
  // character that is no digit the subtraction may wrap, but valid is already false and the value
  // is not used.
  for (const char c : word) {
    if (!valid) break;
    valid = c >= '0' && c <= '9';
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    valid = valid && value <= 0xFFFFFFFFull;
  }
  if (!valid) throw std::runtime_error("Invalid Zevuduz identity");
  return static_cast<std::uint32_t>(value);
}

void writeLegacyZevuduzList(std::ostream& out, const std::vector<Zevuduz>& list) {
  out << list.size() << '\n';
  for (const Zevuduz& zevuduz : list) {
    // Runs before any field of this record goes out, yet a refusal at the third record leaves the
    // count line and two records in the stream.
    requireNativeTraits(zevuduz);
    out << zevuduz.species << ' ' << zevuduz.level << ' ' << zevuduz.experience << ' ' << zevuduz.hp << ' '
        << std::quoted(zevuduz.nickname) << ' ' << zevuduz.status << ' ' << zevuduz.statusTurns << ' '
        << std::quoted(zevuduz.pendingMove);
    writeValues(out, zevuduz.iv);
    writeValues(out, zevuduz.stages);
    out << ' ' << std::quoted(zevuduz.heldItem) << ' ' << std::quoted(zevuduz.lastMove);
    writeValues(out, zevuduz.ev);
    out << ' ' << zevuduz.friendship << ' ' << std::quoted(zevuduz.caughtPlace) << ' ' << zevuduz.eggSteps << ' '
        << zevuduz.daycareLevel;
    writeValues(out, zevuduz.appliedEV);
    out << ' ' << zevuduz.personality << ' ' << zevuduz.trainerId << ' ' << zevuduz.form << ' ' << zevuduz.moves.size()
        << '\n';
    for (const ZevuduzMove& move : zevuduz.moves) {
      out << std::quoted(move.id) << ' ' << move.pp << ' ' << move.ppUps << '\n';
    }
  }
}

void readLegacyZevuduzList(std::istream& in, const Database& database, std::vector<Zevuduz>& list) {
  std::size_t count = 0;
  in >> count;
  // A count that cannot be read is 0, which leaves the list as it was and the stream failed; one
  // too large for size_t becomes the largest value and is refused here.
  if (count > kMaxListCount) throw std::runtime_error("Invalid Zevuduz count");
  for (std::size_t index = 0; index < count; ++index) {
    Zevuduz zevuduz;
    std::int32_t status = 0;
    in >> zevuduz.species >> zevuduz.level >> zevuduz.experience >> zevuduz.hp;
    zevuduz.nickname = readLegacyText(in);
    in >> status >> zevuduz.statusTurns;
    zevuduz.pendingMove = readLegacyText(in);
    readValues(in, zevuduz.iv);
    readValues(in, zevuduz.stages);
    zevuduz.heldItem = currentItemKey(readLegacyText(in));
    zevuduz.lastMove = readLegacyText(in);
    readValues(in, zevuduz.ev);
    checkHeldItemAndLastMove(database, zevuduz);
    in >> zevuduz.friendship;
    zevuduz.caughtPlace = readLegacyText(in);
    checkFriendship(zevuduz);
    in >> zevuduz.eggSteps >> zevuduz.daycareLevel;
    checkEggAndDaycare(zevuduz);
    readValues(in, zevuduz.appliedEV);
    zevuduz.personality = readLegacyZevuduzIdentity(in);
    zevuduz.trainerId = readLegacyZevuduzIdentity(in);
    in >> zevuduz.form;
    requireNativeTraits(zevuduz);
    std::size_t moveCount = 0;
    in >> moveCount;
    // Set only now, so requireNativeTraits above ran with the default status, while
    // checkZevuduzStats sees the stored one.
    zevuduz.status = status;
    // Too many moves is refused with the species and level faults, before any value check.
    if (moveCount > kMaxMoves) throw std::runtime_error("Invalid Zevuduz");
    checkZevuduzStats(database, zevuduz);
    for (std::size_t slot = 0; slot < moveCount; ++slot) {
      ZevuduzMove move;
      move.id = readLegacyText(in);
      in >> move.pp >> move.ppUps;
      checkMoveSlot(database, move);
      zevuduz.moves.push_back(std::move(move));
    }
    list.push_back(std::move(zevuduz));
  }
}

}  // namespace yorl
