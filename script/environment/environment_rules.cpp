// The identifier, species, team member, participant and authored context rules of the environment.
#include "script/environment/environment_rules.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "core/term_keys.h"
#include "script/packages/host_contract.h"
#include "script/packages/package_registry.h"
#include "script/script_text.h"

namespace yorl {
namespace {

// Decides which identifiers, species, team members, participants and authored values the
// environment accepts, and writes a team into a script context. The larger checks are built from
// the smaller ones: a participant is tested through its identifiers, display name and team
// members, and single-line text underlies them all. The is-functions answer with a bool, while the
// check-functions throw std::invalid_argument. The species table is computed at compile time from
// ranges. At the end, a movement rule compares one step with an actor's declared area and the
// contract's exits.
constexpr std::size_t kIdentifierMaxBytes = 160;
constexpr std::size_t kNicknameMaxBytes = 192;
constexpr std::size_t kTeamLimit = 6;
constexpr std::size_t kAuthoredContextLimit = 80;
constexpr std::string_view kAuthoredPrefix = "data_";

// Both ends belong to the range, so a single species has the same number twice.
struct SpeciesRange {
  std::int16_t first;
  std::int16_t last;
};

// The ranges must ascend without overlap, since the table built from them is searched by
// bisection. Numbers in the gaps, such as 265 to 269, are refused.
constexpr SpeciesRange kSpeciesRanges[] = {
    {1, 264},   {270, 286}, {293, 299}, {302, 310}, {313, 326}, {328, 344}, {347, 348},
    {353, 376}, {378, 378}, {387, 411}, {417, 419}, {424, 430}, {433, 440}, {442, 478},
};

// This must equal the sum of the range lengths: 264 + 17 + 7 and so on up to 37 make 435. A
// smaller number fails to compile, and a larger one leaves zeros at the end that break the sorted
// order.
constexpr std::size_t kSpeciesCount = 435;

constexpr std::array<std::int16_t, kSpeciesCount> makeSpeciesTable() {
  std::array<std::int16_t, kSpeciesCount> table{};
  std::size_t next = 0;
  for (const SpeciesRange& range : kSpeciesRanges) {
    for (int number = range.first; number <= range.last; ++number) table[next++] = static_cast<std::int16_t>(number);
  }
  return table;
}

constexpr std::array<std::int16_t, kSpeciesCount> kSpeciesTable = makeSpeciesTable();

// The script text rule without TAB and LF, which names and identifiers may not hold either.
bool isSingleLineText(std::string_view text) {
  return text.find_first_of("\t\n") == std::string_view::npos && scriptTextLength(text).has_value();
}

// Number 2 with "Level" gives "team2Level".
std::string memberKey(std::size_t number, const char* field) { return "team" + std::to_string(number) + field; }

}  // namespace

// The limit counts bytes, so text outside ASCII reaches it with fewer characters.
bool isEnvironmentIdentifier(std::string_view text) {
  return !text.empty() && text.size() <= kIdentifierMaxBytes && isSingleLineText(text);
}

bool isEnvironmentSpecies(std::int32_t species) {
  // The comparison is made in 32 bits so that the searched number is not narrowed; cut to 16 bits,
  // 65537 would pass as species 1.
  return std::binary_search(kSpeciesTable.begin(), kSpeciesTable.end(), species,
                            [](std::int32_t a, std::int32_t b) { return a < b; });
}

bool isEnvironmentTeamMember(const EnvironmentTeamMember& member) {
  if (!isEnvironmentSpecies(member.species)) return false;
  if (member.level < 1 || member.level > 100) return false;
  return member.nickname.size() <= kNicknameMaxBytes && isSingleLineText(member.nickname);
}

// A literal name only has to be a valid identifier. A reference must also be known to the
// textKnown callback, and without that callback every reference is refused.
bool isValidEnvironmentDisplayName(const EnvironmentDisplayName& name, const EnvironmentServices& services) {
  if (const std::string* literal = std::get_if<std::string>(&name)) return isEnvironmentIdentifier(*literal);
  const std::string& key = std::get<ScriptTextRef>(name).key;
  return isEnvironmentIdentifier(key) && services.textKnown && services.textKnown(key);
}

void checkEnvironmentParticipant(const EnvironmentParticipant& participant, const EnvironmentServices& services) {
  if (!isEnvironmentIdentifier(participant.id) || !isEnvironmentIdentifier(participant.room) ||
      !isValidEnvironmentDisplayName(participant.displayName, services) || participant.sequence <= 0) {
    throw std::invalid_argument("Invalid environment participant");
  }
  if (participant.kind == EnvironmentParticipantKind::player &&
      std::holds_alternative<ScriptTextRef>(participant.displayName)) {
    throw std::invalid_argument("Player display names must be literal");
  }
  if (participant.kind != EnvironmentParticipantKind::player && participant.kind != EnvironmentParticipantKind::npc) {
    throw std::invalid_argument("Invalid participant kind");
  }
  // An unknown team must come with an empty list, so an empty list with teamKnown set means a team
  // known to have no members.
  if (participant.team.size() > kTeamLimit || (!participant.teamKnown && !participant.team.empty())) {
    throw std::invalid_argument("Invalid participant team projection");
  }
  for (const EnvironmentTeamMember& member : participant.team) {
    if (!isEnvironmentTeamMember(member)) throw std::invalid_argument("Invalid participant team member");
  }
}

void checkEnvironmentAuthoredContext(const ScriptContext& context) {
  if (context.size() > kAuthoredContextLimit) throw std::invalid_argument("Environment authored context limit");
  for (const auto& [key, value] : context) {
    // The prefix keeps authored keys apart from the environment's own, such as actorId or nowMs.
    if (!key.starts_with(kAuthoredPrefix) || !isEnvironmentIdentifier(key)) {
      throw std::invalid_argument("Reserved environment context field");
    }
    const std::string* text = std::get_if<std::string>(&value);
    // Only string values are examined; the other kinds of value pass as they are.
    if (text != nullptr && (text->size() > kScriptTextMaxBytes || !scriptTextLength(*text))) {
      throw std::invalid_argument("Invalid authored context value");
    }
  }
}

// Writes teamCount and four keys for each member, so a team of three gives 13 entries. Members are
// numbered from 1.
void putScriptPartySnapshot(ScriptContext& context, const std::vector<EnvironmentTeamMember>& team) {
  if (team.size() > kTeamLimit) throw std::invalid_argument("Party snapshot exceeds limit");
  // Built apart and merged last, so that a refusal leaves the context as it was.
  ScriptContext entries;
  entries["teamCount"] = static_cast<std::int64_t>(team.size());
  for (std::size_t i = 0; i < team.size(); ++i) {
    const EnvironmentTeamMember& member = team[i];
    const std::size_t number = i + 1;
    entries[memberKey(number, "Species")] = static_cast<std::int64_t>(member.species);
    entries[memberKey(number, "Level")] = static_cast<std::int64_t>(member.level);
    entries[memberKey(number, "Egg")] = member.egg != 0;
    ScriptContextValue name;
    // An egg hides the nickname, and a member without a nickname falls back to its species term,
    // so the Name key is set in each case.
    if (member.egg != 0) {
      name = ScriptTextRef{"terms.zevuduz.egg"};
    } else if (!member.nickname.empty()) {
      name = member.nickname;
    } else {
      name = ScriptTextRef{speciesTerm(member.species)};
    }
    entries[memberKey(number, "Name")] = std::move(name);
  }
  // Assignment replaces entries of the same name, unlike emplace, so the snapshot wins over older
  // values.
  for (auto& [key, value] : entries) context[key] = std::move(value);
}

bool environmentMovementAllowed(const scriptPackages::PackageRegistry& registry,
                                const scriptPackages::PackageHostContract& contract, std::string_view actor,
                                std::string_view from, std::string_view to) {
  const auto* declaration = registry.findEnvironmentActor(actor);
  // Despite its name, the stationary field holds a behavior number, and only the roaming value
  // lets the actor move.
  if (declaration == nullptr || declaration->stationary != static_cast<std::int32_t>(EnvironmentBehavior::roaming)) {
    return false;
  }
  const auto inArea = [&](std::string_view room) {
    return std::find(declaration->area.begin(), declaration->area.end(), room) != declaration->area.end();
  };
  if (from == to || declaration->area.empty() || !inArea(from) || !inArea(to)) return false;
  // Exits have a direction: a pair from a to b does not permit the way back unless b to a is
  // listed too.
  return contract.ordinaryExits.contains({std::string(from), std::string(to)});
}

}  // namespace yorl
