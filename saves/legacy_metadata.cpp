// Codecs of the text save's metadata flags: each entry names a Zevuduz by its list and position.
#include "saves/legacy_metadata.h"

#include <array>
#include <cstdint>
#include <istream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "content/database.h"
#include "content/table_files.h"
#include "core/localized_text.h"
#include "saves/display_names.h"
#include "saves/legacy_zevuduz_list.h"
#include "saves/state_checks.h"
#include "saves/zevuduz_checks.h"

namespace yorl {
namespace {

// Carries optional Zevuduz facts, learning queues and audio levels between State fields and text
// entries in a flag set. The writers add entries to a set the caller passes in and throw if a
// reserved prefix is already there. The readers go the other way: they parse an entry out of
// state.flags, set the field it names and erase the entry, leaving other flags alone. Zevuduz
// entries start with a list number and a position instead of an identity, so the four lists must
// be filled, in their saved order, before the readers run.
constexpr std::string_view kFeeding = "metadata:feeding:";
constexpr std::string_view kEggOrigin = "metadata:egg-origin:";
constexpr std::string_view kPreferredMove = "metadata:preferred-move:";
// The closing colon matters: without it this prefix would also match every
// "metadata:original-trainer:" entry.
constexpr std::string_view kOrigin = "metadata:origin:";
constexpr std::string_view kOriginalTrainer = "metadata:original-trainer:";
constexpr std::string_view kGrowthQueue = "metadata:growth-queue:";
// No writer here produces this prefix; both the learning writer and the learning reader throw when
// they meet it.
constexpr std::string_view kCalculatedTraining = "metadata:calculated-training:";
constexpr std::string_view kAudioMix = "metadata:audio-mix:";
// Extends kAudioMix by the format number, so an entry that matches kAudioMix but not this prefix
// counts as an unreadable format and is refused.
constexpr std::string_view kAudioMixV1 = "metadata:audio-mix:1:";

// The order is part of the save format: 0 is the party, 1 storage, 2 daycare, 3 nursery. Changing
// it would attach the entries of existing saves to other Zevuduz. The overload for a mutable State
// must keep the same order.
std::array<const std::vector<Zevuduz>*, 4> lists(const State& state) {
  return {&state.party, &state.storage, &state.daycare, &state.nursery};
}
std::array<std::vector<Zevuduz>*, 4> lists(State& state) {
  return {&state.party, &state.storage, &state.daycare, &state.nursery};
}

// Strings that share a prefix stand next to each other in a sorted set, and lower_bound finds the
// first one not below the prefix, so looking at that single element is enough.
bool hasPrefix(const std::set<std::string>& flags, std::string_view prefix) {
  const auto found = flags.lower_bound(std::string(prefix));
  return found != flags.end() && found->starts_with(prefix);
}

// Gives the start of an entry's fields, for example "1 4 " for the fifth Zevuduz in storage. The
// trailing space separates it from the next field.
std::string place(std::size_t list, std::size_t index) {
  return std::to_string(list) + ' ' + std::to_string(index) + ' ';
}

// Checks only the form of the text. The readers that use it get no Database, so whether the move
// exists is not decided here.
bool isValidPreferredMove(std::string_view move) { return isValidUtf8Text(move, 64, false); }

// The rest of one entry as a stream, with the (list, index) pair it names.
class EntryReader {
 public:
  // The stream takes its own copy of the rest, but the error texts are kept as bare pointers, so
  // they must outlive the reader; string literals do.
  EntryReader(std::string_view rest, const char* error) : in_(std::string(rest)), error_(error) {}
  // A reader whose refusal keeps the German message and carries the keyed text the player hears.
  EntryReader(std::string_view rest, const char* error, const char* key, const char* english)
      : in_(std::string(rest)), error_(error), key_(key), english_(english) {}

  std::istream& in() { return in_; }
  [[noreturn]] void fail() const {
    if (key_ != nullptr) throw FixedMessageError<std::runtime_error>(error_, localizedText(key_, english_, {}));
    throw std::runtime_error(error_);
  }
  void require(bool condition) const {
    if (!condition) fail();
  }
  // Reads the list and index and checks them against the state and the pairs seen for this kind.
  Zevuduz& target(State& state, std::set<std::pair<std::int64_t, std::int64_t>>& seen) {
    std::int64_t list = -1;
    std::int64_t index = -1;
    in_ >> list >> index;
    // The upper bound 3 is the last index of the array from lists(), so this test has to come
    // before the list number is used as an index.
    require(!in_.fail() && list >= 0 && list <= 3 && index >= 0);
    auto& zevuduz = *lists(state)[static_cast<std::size_t>(list)];
    // Two entries for one Zevuduz may differ in their values, in which case the flag set holds
    // both. The pair set catches that: the second emplace returns false and the entry is refused.
    // The size test comes first, so only pairs that name an existing Zevuduz are recorded.
    require(static_cast<std::uint64_t>(index) < zevuduz.size() && seen.emplace(list, index).second);
    return zevuduz[static_cast<std::size_t>(index)];
  }
  std::string text() {
    try {
      return readLegacyText(in_);
    } catch (const std::exception&) {
      // Whatever the text reader threw is replaced by this entry's own message, so a refusal names
      // the kind of metadata that was wrong.
      fail();
    }
  }
  // Nothing but white space may follow the fields.
  void finish() {
    // Failure is tested before white space is skipped, because reading a last number can already
    // reach the end of the stream, and skipping from there may set the fail bit on a complete
    // entry.
    require(!in_.fail());
    in_ >> std::ws;
    require(in_.eof());
  }

 private:
  std::istringstream in_;
  const char* error_;
  const char* key_ = nullptr;
  const char* english_ = nullptr;
};

using SeenPairs = std::set<std::pair<std::int64_t, std::int64_t>>;

void readFeeding(State& state, std::string_view rest, SeenPairs& seen) {
  EntryReader entry(rest, "Invalid feeding metadata");
  Zevuduz& zevuduz = entry.target(state, seen);
  int version = 0;
  std::string date;
  std::int32_t portions = 0;
  entry.in() >> version >> date >> portions;
  entry.require(version == 1);
  entry.finish();
  // A well-formed entry with a bad date or with portions outside 1 to 3 ends in
  // std::invalid_argument, while a malformed one ends in the std::runtime_error of the entry
  // reader.
  if (!parseCompactDate(date) || portions < 1 || portions > 3) throw std::invalid_argument("Invalid feeding record");
  zevuduz.feedingDay = FeedingDay{date, portions, std::nullopt};
}

void readPreferredMove(State& state, std::string_view rest, SeenPairs& seen) {
  EntryReader entry(rest, "Invalid preferred move metadata");
  Zevuduz& zevuduz = entry.target(state, seen);
  std::string move = entry.text();
  entry.finish();
  entry.require(isValidPreferredMove(move));
  zevuduz.preferredMove = std::move(move);
}

void readEggOrigin(State& state, std::string_view rest, SeenPairs& seen) {
  EntryReader entry(rest, "Invalid egg origin metadata");
  Zevuduz& zevuduz = entry.target(state, seen);
  int version = 0;
  EggOrigin origin;
  int marker = -1;
  entry.in() >> version >> origin.receivedAt;
  std::string receivedDate = entry.text();
  entry.in() >> marker;
  std::string tradeDate = entry.text();
  entry.finish();
  // The marker tells a missing trade date (0) from a present one (1). With 0 the last text must
  // still be there but empty, which is exactly what the writer puts out for a missing date.
  entry.require(version == 1 && origin.receivedAt >= 0 && origin.receivedAt <= 2 && (marker == 0 || marker == 1) &&
                (marker == 1 || tradeDate.empty()));
  origin.receivedDate = std::move(receivedDate);
  if (marker == 1) origin.lastTradeDate = std::move(tradeDate);
  // The check takes a whole Zevuduz, so the new origin is tried on a copy. If the check throws,
  // the Zevuduz in the state keeps the origin it had.
  Zevuduz copy = zevuduz;
  copy.eggOrigin = origin;
  checkOriginMetadata(copy);
  zevuduz.eggOrigin = std::move(origin);
}

void readOrigin(State& state, std::string_view rest, SeenPairs& seen) {
  EntryReader entry(rest, "Invalid Dizirud origin metadata");
  Zevuduz& zevuduz = entry.target(state, seen);
  std::string ball = entry.text();
  std::string met = entry.text();
  entry.finish();
  // The writer leaves the entry out when both texts are empty, so an entry with two empty texts
  // cannot come from it and is refused.
  entry.require(!ball.empty() || !met.empty());
  // A blank Zevuduz lets the check judge these two values alone, whatever else the target already
  // holds.
  Zevuduz fresh;
  fresh.caughtBall = ball;
  fresh.metDate = met;
  checkOriginMetadata(fresh);
  zevuduz.caughtBall = std::move(ball);
  zevuduz.metDate = std::move(met);
}

void readOriginalTrainer(State& state, std::string_view rest, SeenPairs& seen) {
  EntryReader entry(rest, "Ungültige Originaltrainer-Metadaten.", "persistence.metadata.original_trainer",
                    "Invalid original trainer metadata.");
  Zevuduz& zevuduz = entry.target(state, seen);
  // White space is skipped first so that peek sees the first character of the name and not the
  // separator. This must happen before text() consumes the quote.
  entry.in() >> std::ws;
  const bool quoted = entry.in().peek() == '"';
  std::string name = entry.text();
  entry.finish();
  // Mirrors the writer, which omits the quotes only for a valid short id. A bare name must
  // therefore be a short id, while a quoted one may be any valid display name.
  entry.require(isValidDisplayName(name) && (quoted || isValidShortId(name)));
  zevuduz.originalTrainer = std::move(name);
}

}  // namespace

void writeLegacyZevuduzMetadata(const State& state, std::set<std::string>& flags) {
  // A plain flag that starts with one of these prefixes would be taken for metadata on the next
  // read, so it is refused before anything is added. The message is the same for all five
  // prefixes.
  for (const std::string_view prefix : {kFeeding, kEggOrigin, kPreferredMove, kOrigin, kOriginalTrainer}) {
    if (hasPrefix(flags, prefix))
      throw FixedMessageError<std::runtime_error>(
          "Ungültige Originaltrainer-Metadaten.",
          localizedText("persistence.metadata.original_trainer", "Invalid original trainer metadata.", {}));
  }
  const auto all = lists(state);
  for (std::size_t list = 0; list < all.size(); ++list) {
    for (std::size_t index = 0; index < all[list]->size(); ++index) {
      const Zevuduz& zevuduz = (*all[list])[index];
      checkOriginMetadata(zevuduz);
      const std::string at = place(list, index);
      if (zevuduz.feedingDay) {
        // The "1 " after the place is the format number that readFeeding demands. The second
        // Zevuduz of the party with two portions gives "metadata:feeding:0 1 1 ", then the date,
        // then " 2".
        flags.insert(std::string(kFeeding) + at + "1 " + zevuduz.feedingDay->date + ' ' +
                     std::to_string(zevuduz.feedingDay->portions));
      }
      if (const auto& origin = zevuduz.eggOrigin) {
        flags.insert(std::string(kEggOrigin) + at + "1 " + std::to_string(origin->receivedAt) + ' ' +
                     quoteLegacyText(origin->receivedDate) + ' ' + (origin->lastTradeDate ? "1 " : "0 ") +
                     quoteLegacyText(origin->lastTradeDate.value_or("")));
      }
      if (!zevuduz.preferredMove.empty()) {
        if (!isValidPreferredMove(zevuduz.preferredMove)) throw std::runtime_error("Invalid preferred move");
        flags.insert(std::string(kPreferredMove) + at + quoteLegacyText(zevuduz.preferredMove));
      }
      if (!zevuduz.caughtBall.empty() || !zevuduz.metDate.empty()) {
        flags.insert(std::string(kOrigin) + at + quoteLegacyText(zevuduz.caughtBall) + ' ' +
                     quoteLegacyText(zevuduz.metDate));
      }
      if (!zevuduz.originalTrainer.empty()) {
        const std::string& name = zevuduz.originalTrainer;
        if (!isValidDisplayName(name))
          throw FixedMessageError<std::runtime_error>(
              "Ungültiger Originaltrainer.",
              localizedText("persistence.metadata.original_trainer_name", "Invalid original trainer.", {}));
        flags.insert(std::string(kOriginalTrainer) + at + (isValidShortId(name) ? name : quoteLegacyText(name)));
      }
    }
  }
}

void readLegacyZevuduzMetadata(State& state) {
  using Reader = void (*)(State&, std::string_view, SeenPairs&);
  const std::pair<std::string_view, Reader> kinds[] = {{kFeeding, readFeeding},
                                                       {kEggOrigin, readEggOrigin},
                                                       {kPreferredMove, readPreferredMove},
                                                       {kOrigin, readOrigin},
                                                       {kOriginalTrainer, readOriginalTrainer}};
  // One set of pairs per kind: a Zevuduz may have an entry of each kind, but not two of the same
  // kind.
  SeenPairs seen[std::size(kinds)];
  for (auto flag = state.flags.begin(); flag != state.flags.end();) {
    bool handled = false;
    for (std::size_t kind = 0; kind < std::size(kinds) && !handled; ++kind) {
      if (!flag->starts_with(kinds[kind].first)) continue;
      // The reader gets a view into the flag's own string, so the flag may be erased only after
      // the call. If a reader throws, entries handled before it are already applied and gone from
      // the flags.
      kinds[kind].second(state, std::string_view(*flag).substr(kinds[kind].first.size()), seen[kind]);
      handled = true;
    }
    flag = handled ? state.flags.erase(flag) : std::next(flag);
  }
}

void writeLearningMetadata(const State& state, const Database& database, std::set<std::string>& flags) {
  if (hasPrefix(flags, kCalculatedTraining) || hasPrefix(flags, kGrowthQueue)) {
    throw FixedMessageError<std::runtime_error>(
        "Ungültige Trainingsmetadaten.",
        localizedText("persistence.metadata.training", "Invalid training metadata.", {}));
  }
  const auto all = lists(state);
  for (std::size_t list = 0; list < all.size(); ++list) {
    for (std::size_t index = 0; index < all[list]->size(); ++index) {
      const Zevuduz& zevuduz = (*all[list])[index];
      if (zevuduz.pendingMoves.empty() && !zevuduz.pendingEvolution) continue;
      validateLearningMetadata(database, zevuduz);
      // The fields are the evolution mark, the number of moves, then the moves. A first Zevuduz in
      // storage with a due evolution and two queued moves starts with "metadata:growth-queue:1 0 1
      // 2".
      std::string tag = std::string(kGrowthQueue) + place(list, index) + (zevuduz.pendingEvolution ? "1 " : "0 ") +
                        std::to_string(zevuduz.pendingMoves.size());
      for (const std::string& move : zevuduz.pendingMoves) tag += ' ' + quoteLegacyText(move);
      flags.insert(std::move(tag));
    }
  }
}

void readLearningMetadata(State& state, const Database& database) {
  SeenPairs seen;
  for (auto flag = state.flags.begin(); flag != state.flags.end();) {
    if (flag->starts_with(kCalculatedTraining))
      throw FixedMessageError<std::runtime_error>(
          "Nicht unterstützte Trainingsmetadaten.",
          localizedText("persistence.metadata.training_unsupported", "Unsupported training metadata.", {}));
    if (!flag->starts_with(kGrowthQueue)) {
      ++flag;
      continue;
    }
    EntryReader entry(std::string_view(*flag).substr(kGrowthQueue.size()), "Ungültige Lernmetadaten.",
                      "persistence.metadata.learning", "Invalid learning metadata.");
    Zevuduz& zevuduz = entry.target(state, seen);
    int evolution = -1;
    std::size_t count = 0;
    entry.in() >> evolution >> count;
    // The queued moves must be distinct and known, so a valid count cannot exceed the number of
    // moves in the database. Testing it here also bounds the loop below.
    entry.require(!entry.in().fail() && (evolution == 0 || evolution == 1) && count <= database.moves.size());
    // Relies on fields of the Zevuduz that must already be loaded: eggSteps may not be above 0,
    // and moves can only queue behind a pendingMove that is set.
    entry.require(zevuduz.eggSteps <= 0 && (count == 0 || !zevuduz.pendingMove.empty()));
    // Moves are gathered here and handed over only after finish(), so a bad entry leaves the
    // Zevuduz's own queue as it was.
    std::vector<std::string> queue;
    for (std::size_t at = 0; at < count; ++at) {
      std::string move = entry.text();
      entry.require(!entry.in().fail() && database.moves.contains(move) && move != zevuduz.pendingMove &&
                    std::find(queue.begin(), queue.end(), move) == queue.end());
      queue.push_back(std::move(move));
    }
    entry.finish();
    zevuduz.pendingMoves.insert(zevuduz.pendingMoves.end(), queue.begin(), queue.end());
    zevuduz.pendingEvolution = evolution == 1;
    flag = state.flags.erase(flag);
  }
}

void writeAudioMixMetadata(const State& state, std::set<std::string>& flags) {
  if (hasPrefix(flags, kAudioMix)) throw std::runtime_error("Reserved audio settings metadata");
  const AudioMix& mix = state.mix;
  // Default levels are written only if mixRetained holds something. Without an entry the reader
  // leaves state.mix untouched, so a freshly built State keeps its defaults.
  if (mix == AudioMix{} && state.mixRetained.empty()) return;
  flags.insert(std::string(kAudioMixV1) + std::to_string(mix.music) + ' ' + std::to_string(mix.effects) + ' ' +
               std::to_string(mix.ambience) + ' ' + std::to_string(mix.ducking));
}

void readAudioMixMetadata(State& state) {
  bool taken = false;
  for (auto flag = state.flags.lower_bound(std::string(kAudioMix));
       flag != state.flags.end() && flag->starts_with(kAudioMix);) {
    // Only one entry is accepted, even if a second one has other levels, and it must be of format
    // 1.
    if (taken || !flag->starts_with(kAudioMixV1)) throw std::runtime_error("Invalid audio settings metadata");
    std::istringstream in(flag->substr(kAudioMixV1.size()));
    AudioMix mix;
    in >> mix.music >> mix.effects >> mix.ambience >> mix.ducking;
    if (in.fail() || !(in >> std::ws).eof()) throw std::runtime_error("Invalid audio settings metadata");
    state.mix = mix;
    taken = true;
    flag = state.flags.erase(flag);
  }
  // Runs even when no entry was found, so the levels are checked on every read.
  checkAudioLevels(state);
}

}  // namespace yorl
