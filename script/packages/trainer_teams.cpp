// Trainer teams in their compact text and structured forms.
#include "script/packages/trainer_teams.h"

#include <stdexcept>
#include <vector>

#include "script/packages/host_contract.h"
#include "script/packages/package_lists.h"
#include "script/packages/package_registry_impl.h"

namespace yorl::scriptPackages {

namespace {

// Reads a trainer's team from either of two forms and puts it into the registry's storage.
// readTrainerTeam picks the reader by JSON type: an array goes member by member through
// readStructuredMember, and anything else must be compact text for readCompactTeam. Both check
// species against the host contract through checkTeamSpecies, and both end at the same limit of
// six members. Bad input is refused by an exception before the list is stored.
constexpr std::size_t kMaxTeamMembers = 6;

std::int32_t checkTeamSpecies(const PackageHostContract& contract, std::int64_t species) {
  // Callers have already limited the number to at most 493, so narrowing loses nothing.
  const auto number = static_cast<std::int32_t>(species);
  // A contract without a species test refuses every species, because calling an empty function
  // object would throw a different error.
  if (!contract.species || !contract.species(number)) throw std::invalid_argument("Unknown trainer team species");
  return number;
}

TrainerTeamMember readStructuredMember(PackageRegistry& registry, const Json& element,
                                       const PackageHostContract& contract) {
  checkPackageFields(element, {"species", "level", "held_item", "moves", "ivs"});
  TrainerTeamMember member;
  member.species = checkTeamSpecies(contract, readPackageInteger(element.at("species"), 1, 493));
  std::string heldItem;
  if (const Json* item = findPackageMember(element, "held_item")) {
    heldItem = readPackageText(*item, 64);
    // An empty text is accepted and means the same as leaving the field out. Other names must be
    // among the host's items.
    if (!heldItem.empty() && !contract.items.contains(heldItem)) {
      throw std::invalid_argument("Unknown trainer held item");
    }
  }
  member.level = static_cast<std::int32_t>(readPackageInteger(element.at("level"), 1, 100));
  member.heldItem = registry.impl().storage.storeText(heldItem);
  if (const Json* moves = findPackageMember(element, "moves")) {
    const auto list = readPackageList(registry, *moves, 5);
    // A move set that is written out must name at least one move; to leave the moves open, the
    // field is omitted. Species and level have to be read before this point, because the legality
    // of a move depends on both.
    if (list.empty()) throw std::invalid_argument("Empty authored move set");
    for (const auto move : list) {
      if (!speciesCanLearnMove(contract, member.species, member.level, move)) {
        throw std::invalid_argument("Illegal authored trainer move");
      }
    }
    member.moves.assign(list.begin(), list.end());
  }
  if (const Json* ivs = findPackageMember(element, "ivs")) {
    if (!ivs->is_array() || ivs->size() > member.ivs.size()) throw std::invalid_argument("Invalid package array");
    // Too many and too few values give different messages: seven values are an invalid array, five
    // are reported as lacking the required six. After both tests the index loop below stays within
    // the JSON array.
    if (ivs->size() < member.ivs.size()) throw std::invalid_argument("Trainer IVs require six values");
    for (std::size_t index = 0; index < member.ivs.size(); ++index) {
      member.ivs[index] = static_cast<std::int32_t>(readPackageInteger((*ivs)[index], 0, 31));
    }
    member.hasIvs = true;
  }
  return member;
}

std::vector<TrainerTeamMember> readCompactTeam(const Json& value, const PackageHostContract& contract) {
  const std::string text = readPackageText(value, 1024);
  std::vector<TrainerTeamMember> members;
  // "25:12,6:36" gives species 25 at level 12 and species 6 at level 36. "25" splits into one
  // piece and "25:12:3" into three, so both are refused. This form has no place for items, moves
  // or IVs, which keep the defaults of a new member.
  for (const auto part : readPackageListText(text, ',')) {
    const auto pieces = readPackageListText(part, ':');
    if (pieces.size() != 2) throw std::invalid_argument("Invalid trainer team member");
    TrainerTeamMember member;
    member.species = checkTeamSpecies(contract, readDecimalPackageField(pieces[0], 493));
    member.level = static_cast<std::int32_t>(readDecimalPackageField(pieces[1], 100));
    members.push_back(std::move(member));
  }
  return members;
}

}  // namespace

bool speciesCanLearnMove(const PackageHostContract& contract, std::int32_t species, std::int32_t level,
                         std::string_view move) {
  if (!contract.moveLegality) throw std::invalid_argument("Trainer move rules are unavailable");
  return contract.moveLegality(species, level, move);
}

std::span<const TrainerTeamMember> readTrainerTeam(PackageRegistry& registry, const Json& value,
                                                   const PackageHostContract& contract) {
  std::vector<TrainerTeamMember> members;
  if (value.is_array()) {
    if (value.size() > kMaxTeamMembers) throw std::invalid_argument("Invalid package array");
    for (const Json& element : value) members.push_back(readStructuredMember(registry, element, contract));
  } else {
    members = readCompactTeam(value, contract);
  }
  // The array form was already limited before its members were read, so this test matters for
  // compact text, whose length is known only after splitting.
  if (members.size() > kMaxTeamMembers) throw std::invalid_argument("Trainer team exceeds six members");
  return registry.impl().storage.storeList(std::move(members));
}

}  // namespace yorl::scriptPackages
