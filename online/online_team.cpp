/*
 * Turns a party into the online team text and back, with the same member check in both directions.
 * Writing drops the Eggs, checks each remaining member and emits its fields separated by blanks;
 * reading takes the fields in exactly that order, checks the member and only then computes the
 * values the text does not carry. The fields have no names, so a change to the order or number of
 * fields in the writer needs the same change in the reader. Each failed check ends in one refusal
 * exception, and no partial team or text is returned.
 */
#include "online/online_team.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>

#include "content/database.h"
#include "content/experience.h"
#include "content/zevuduz_rules.h"
#include "core/localized_text.h"
#include "core/utf8.h"

namespace yorl {

namespace {

constexpr std::size_t kMaxMembers = 6;
constexpr std::size_t kMaxMoves = 5;
constexpr std::size_t kMaxNicknameBytes = 96;

// It never returns, so a check can call it as a plain statement and the code after it may rely on
// the condition.
[[noreturn]] void refuse() {
  throw FixedMessageError<std::invalid_argument>(
      kOnlineTeamRefusal, localizedText("online_flow.team_refused", "Invalid online battle team.", {}));
}

// Reads the whitespace-separated fields of a team text; every fault is a refusal.
class TeamReader {
 public:
  // Only a view is kept: the text must outlive the reader and the words it hands out.
  explicit TeamReader(std::string_view text) : text_(text) {}

  std::string_view word() {
    skipBlanks();
    const std::size_t start = at_;
    while (at_ < text_.size() && !isBlank(text_[at_])) ++at_;
    // The end of the text is refused here, so a returned word has at least one character and
    // signedNumber may look at its front.
    if (at_ == start) refuse();
    return text_.substr(start, at_ - start);
  }

  // A sign is allowed, as a plain number reader allows it.
  std::int32_t signedNumber() {
    std::string_view digits = word();
    // from_chars accepts a minus but no plus, so one leading plus is removed first; a lone "+"
    // leaves nothing and is refused.
    if (digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty() || digits.front() == '+') refuse();
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole word must be used up: "12x" stops at the x and is refused, as is 2147483648, which
    // does not fit.
    if (error != std::errc() || end != digits.data() + digits.size()) refuse();
    return value;
  }

  // Decimal digits only, leading zeros allowed, no sign; within 32 unsigned bits.
  std::uint32_t unsignedWord() {
    const std::string_view digits = word();
    std::uint64_t value = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') refuse();
      value = value * 10 + static_cast<std::uint64_t>(c - '0');
      // Testing after every digit keeps the value within 32 bits before the next multiplication,
      // so the 64-bit sum cannot overflow however long the word is. 4294967295 passes, 4294967296
      // is refused at its last digit.
      if (value > std::numeric_limits<std::uint32_t>::max()) refuse();
    }
    return static_cast<std::uint32_t>(value);
  }

  // A quoted string with its escapes undone; a field without a leading quotation mark is one plain word.
  std::string quoted() {
    skipBlanks();
    if (at_ >= text_.size()) refuse();
    // An empty string can only arrive as two quotation marks, because word refuses an empty field.
    if (text_[at_] != '"') return std::string(word());
    ++at_;
    std::string value;
    for (;;) {
      if (at_ >= text_.size()) refuse();
      char c = text_[at_++];
      if (c == '"') return value;
      // The character after a backslash is taken literally, whatever it is, so an escaped
      // quotation mark does not end the string.
      if (c == '\\') {
        if (at_ >= text_.size()) refuse();
        c = text_[at_++];
      }
      value.push_back(c);
    }
  }

  bool atEnd() {
    skipBlanks();
    return at_ >= text_.size();
  }

 private:
  // isspace is undefined for negative values, which a plain char from a UTF-8 text may have; hence
  // the cast.
  static bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
  void skipBlanks() {
    while (at_ < text_.size() && isBlank(text_[at_])) ++at_;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

bool nicknameAllowed(const std::string& nickname) {
  // The limit counts bytes, not characters: 96 bytes hold 32 characters of three bytes each.
  if (nickname.size() > kMaxNicknameBytes) return false;
  for (const char c : nickname) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return false;
  }
  // The name is spoken, shown and written into JSON: bytes from 0x80 must form valid UTF-8.
  return isWellFormedUtf8(nickname);
}

void appendNumber(std::string& out, std::int64_t value) {
  out.push_back(' ');
  out += std::to_string(value);
}

}  // namespace

// For example, a"b\c is written as "a\"b\\c", which TeamReader::quoted turns back into a"b\c.
void appendQuotedOnline(std::string& out, std::string_view text) {
  out.push_back('"');
  for (const char c : text) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
}

void checkOnlineTeamZevuduz(const Database& database, const Zevuduz& zevuduz) {
  if (!database.species.contains(zevuduz.species)) refuse();
  if (zevuduz.level < 1 || zevuduz.level > 100) refuse();
  if (zevuduz.eggSteps != 0) refuse();
  // The cast lets one comparison cover both ends: -1 becomes 4294967295 and is refused like 256.
  if (static_cast<std::uint32_t>(zevuduz.friendship) > 255U) refuse();
  if (!nicknameAllowed(zevuduz.nickname)) refuse();
  if (!zevuduz.heldItem.empty() && !database.items.contains(zevuduz.heldItem)) refuse();
  if (zevuduz.moves.empty() || zevuduz.moves.size() > kMaxMoves) refuse();
  std::set<std::string> seen;
  for (const ZevuduzMove& move : zevuduz.moves) {
    // insert reports false for an id already in the set, so a move listed twice is refused.
    if (!database.moves.contains(move.id) || !seen.insert(move.id).second) refuse();
    if (move.ppUps < 0 || move.ppUps > 3) refuse();
  }
  if (!gen4::isValidZevuduzRecord(zevuduz.species, zevuduz)) refuse();
}

std::string writeOnlineTeam(const Database& database, const std::vector<Zevuduz>& party) {
  std::vector<Zevuduz> team;
  for (const Zevuduz& member : party) {
    // Eggs are left out rather than refused: a party of six with two Eggs gives a team of four.
    if (member.eggSteps != 0) continue;
    Zevuduz copy = member;
    // The moves are replaced in the copy, so the player's party is unchanged and the check below
    // sees the moves that are sent.
    copy.moves = member.permanentMoves();
    team.push_back(std::move(copy));
  }
  if (team.empty() || team.size() > kMaxMembers) refuse();
  std::string out = "YORL_TEAM 2\n" + std::to_string(team.size()) + "\n";
  for (const Zevuduz& member : team) {
    checkOnlineTeamZevuduz(database, member);
    out += std::to_string(member.species);
    appendNumber(out, member.level);
    appendNumber(out, member.friendship);
    out.push_back(' ');
    appendQuotedOnline(out, member.nickname);
    out.push_back(' ');
    appendQuotedOnline(out, member.heldItem);
    appendNumber(out, member.personality);
    appendNumber(out, member.trainerId);
    appendNumber(out, member.form);
    // These values are written without a count; the reader takes as many as its own arrays hold.
    for (const auto* values : {&member.iv, &member.ev, &member.appliedEV}) {
      for (const std::int32_t value : *values) appendNumber(out, value);
    }
    appendNumber(out, static_cast<std::int64_t>(member.moves.size()));
    for (const ZevuduzMove& move : member.moves) {
      out.push_back(' ');
      appendQuotedOnline(out, move.id);
      appendNumber(out, move.ppUps);
    }
    out.push_back('\n');
  }
  return out;
}

std::vector<Zevuduz> readOnlineTeam(const Database& database, std::string_view text) {
  if (text.size() > kOnlineTeamMaxBytes) refuse();
  TeamReader reader(text);
  if (reader.word() != "YORL_TEAM" || reader.signedNumber() != 2) refuse();
  const std::int32_t count = reader.signedNumber();
  if (count < 1 || count > static_cast<std::int32_t>(kMaxMembers)) refuse();
  std::vector<Zevuduz> team;
  for (std::int32_t i = 0; i < count; ++i) {
    Zevuduz member;
    member.species = reader.signedNumber();
    member.level = reader.signedNumber();
    member.friendship = reader.signedNumber();
    member.nickname = reader.quoted();
    member.heldItem = reader.quoted();
    member.personality = reader.unsignedWord();
    member.trainerId = reader.unsignedWord();
    member.form = reader.signedNumber();
    for (auto* values : {&member.iv, &member.ev, &member.appliedEV}) {
      for (std::int32_t& value : *values) value = reader.signedNumber();
    }
    const std::int32_t moves = reader.signedNumber();
    // The count is bounded before the loop, so a huge number in the text cannot make the list
    // grow.
    if (moves < 1 || moves > static_cast<std::int32_t>(kMaxMoves)) refuse();
    member.moves.clear();
    for (std::int32_t m = 0; m < moves; ++m) {
      ZevuduzMove move;
      move.id = reader.quoted();
      move.ppUps = reader.signedNumber();
      member.moves.push_back(std::move(move));
    }
    checkOnlineTeamZevuduz(database, member);
    // The check above has found the species in the database, so at cannot throw here.
    const Species& species = database.species.at(member.species);
    member.experience = experienceForLevel(species, member.level);
    // Computed last, because the level and the other values it may depend on must already be set.
    member.hp = zevuduzStat(species, member, 0);
    for (ZevuduzMove& move : member.moves) move.pp = database.maxPp(move);
    team.push_back(std::move(member));
  }
  // Blanks after the last member, such as the writer's final line break, are accepted; any further
  // field is refused.
  if (!reader.atEnd()) refuse();
  return team;
}

}  // namespace yorl
