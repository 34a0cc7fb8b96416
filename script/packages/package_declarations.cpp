// Compiles one package: its header, the simple declarations, then each section in a fixed order.
#include "script/packages/package_declarations.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>
#include <string>

#include "script/packages/host_contract.h"
#include "script/packages/merchant_declarations.h"
#include "script/packages/package_format.h"
#include "script/packages/package_lists.h"
#include "script/packages/package_sections.h"
#include "script/packages/presence_declarations.h"

namespace yorl::scriptPackages {

namespace {

// Compiles one package from JSON into the registry. compileDeclarations reads the header first,
// meaning revision, identity, API version, client capabilities and source, then the simple
// declarations through the helpers here, and then calls the section compilers. The order matters,
// because later sections look up actors, audio, text keys, conditions and personal state that
// earlier ones recorded. The sections after the simple declarations share facts through a
// PackageCompilation, and the registry collects the results. Invalid input found by the helpers
// here ends in std::invalid_argument.
bool isRevision(std::string_view text) {
  return text.size() == 64 &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A revision is exactly 64 characters from 0-9 and a-f. Upper-case letters are refused, so the
// same value can't appear in two spellings.
std::string readRevision(const Json& package) {
  std::string revision = readPackageText(package.at("revision"), 64);
  if (!isRevision(revision)) throw std::invalid_argument("Invalid package revision");
  return revision;
}

// The major number must equal the host's, and the rest must not be newer. With a host at 8.4.0, a
// package asking for 8.3.9 fits because 3 is below 4, while 8.4.1 and 7.9.0 are refused.
ScriptApiVersion readApiVersion(const Json& runtime, const PackageHostContract& contract) {
  const auto version = parsePackageApi(readPackageText(runtime.at("api"), 32));
  if (!version) throw std::invalid_argument("Invalid package API");
  const ScriptApiVersion& host = contract.apiVersion;
  const bool fits = isValidHostApiVersion(host) && version->major == host.major &&
                    (version->minor < host.minor || (version->minor == host.minor && version->patch <= host.patch));
  if (!fits) throw std::invalid_argument("Unsupported package Lua API");
  return *version;
}

// Leaving the member out means that the package asks nothing special of the client. Otherwise one
// capability unknown to the host contract is enough to refuse the package.
void checkClientCapabilities(PackageRegistry& registry, const Json& runtime, const PackageHostContract& contract) {
  const Json* member = findPackageMember(runtime, "clientCapabilities");
  if (member == nullptr) return;
  for (const auto capability : readPackageList(registry, *member, 64)) {
    if (!contract.clientCapabilities.contains(capability)) {
      throw std::invalid_argument("Unsupported package client capability");
    }
  }
}

// What is required depends on the registry's representation. A client projection must not contain
// a "source" member at all, not even an empty one, and yields an empty view; otherwise the member
// has to be there.
std::string_view readSource(PackageRegistry& registry, const Json& runtime) {
  const Json* source = findPackageMember(runtime, "source");
  if (registry.representation() == PackageRepresentation::clientProjection) {
    if (source != nullptr) throw std::invalid_argument("Executable source in client projection");
    return {};
  }
  const std::string text = readPackageText(runtime.at("source"), 65536);
  // Precompiled Lua chunks start with the escape byte, so this check limits packages to source
  // text and also refuses an empty one.
  if (text.empty() || text.front() == '\x1b') throw std::invalid_argument("Invalid executable package source");
  return registry.impl().storage.storeText(text);
}

void readJourneyIntroduction(PackageRegistry::Impl& impl, const Json& declarations, std::string_view package) {
  const Json* member = findPackageMember(declarations, "journey_introduction");
  if (member == nullptr) return;
  if (!member->is_boolean()) throw std::invalid_argument("Invalid journey introduction declaration");
  // An explicit false is the same as leaving the member out and doesn't claim ownership.
  if (!member->get<bool>()) return;
  // The owner is held once for the whole registry, so a second package that declares true is
  // refused.
  if (!impl.journeyIntroductionOwner.empty()) throw std::invalid_argument("Duplicate journey introduction owner");
  impl.journeyIntroductionOwner = package;
}

void readTextDependencies(PackageRegistry& registry, const Json& declarations, const PackageHostContract& contract) {
  const Json* member = findPackageMember(declarations, "text_dependencies");
  if (member == nullptr) return;
  auto& textKeys = registry.impl().textKeys;
  for (const auto key : readPackageList(registry, *member, 256)) {
    if (!contract.textKeys.contains(key) && !textKeys.contains(key)) {
      throw std::invalid_argument("Unknown package text dependency");
    }
    // A key known just to the host becomes a registry text key here, which lets later lookups in
    // the registry find it. For a key that is already present nothing changes.
    textKeys.emplace(key);
  }
}

void readAudio(PackageRegistry::Impl& impl, const Json& declarations, std::string_view package,
               const PackageHostContract& contract) {
  const Json* member = findPackageMember(declarations, "audio");
  if (member == nullptr) return;
  if (!member->is_array() || member->size() > 64) throw std::invalid_argument("Invalid package array");
  // The entry is made even when the array is empty. Names are collected per package, so two
  // packages may declare the same host audio, but one package may not list it twice.
  auto& declared = impl.packageAudio[std::string(package)];
  for (const Json& element : *member) {
    std::string audio = readPackageText(element, 96);
    if (!contract.audio.contains(audio)) throw std::invalid_argument("Unknown package audio");
    if (!declared.insert(std::move(audio)).second) throw std::invalid_argument("Duplicate package audio");
  }
}

// The array may be empty or hold the single value "general_chat", so after the loop a non-empty
// array is enough to answer true.
bool readCapabilities(const Json& declarations) {
  const Json* member = findPackageMember(declarations, "capabilities");
  if (member == nullptr) return false;
  if (!member->is_array() || member->size() > 1) throw std::invalid_argument("Invalid package array");
  for (const Json& capability : *member) {
    if (capability != Json("general_chat")) throw std::invalid_argument("Unknown package capability");
  }
  return !member->empty();
}

void readPackageDependencies(PackageRegistry& registry, const Json& declarations, std::string_view package) {
  const Json* member = findPackageMember(declarations, "package_dependencies");
  if (member == nullptr) return;
  for (const auto dependency : readPackageList(registry, *member, 16)) {
    // A package can't depend on itself. Whether the named package exists is not checked here; the
    // pair is just recorded.
    if (dependency == package) throw std::invalid_argument("Invalid package dependency");
    registry.impl().packageDependencies.push_back({package, dependency});
  }
}

}  // namespace

// Reads exactly three dot-separated numbers and gives nullopt for anything else, leaving the error
// message to the caller. The text view is shortened from the front as each number is read.
std::optional<ScriptApiVersion> parsePackageApi(std::string_view text) {
  std::array<std::int32_t, 3> parts{};
  for (std::size_t index = 0; index < parts.size(); ++index) {
    const std::size_t dot = text.find('.');
    const bool last = index + 1 == parts.size();
    if (last != (dot == std::string_view::npos)) return std::nullopt;
    // For the last number dot is npos, and substr then takes the whole rest of the text.
    const std::string_view component = text.substr(0, dot);
    // Digits only: a sign or a leading zero would let one version be spelled several ways.
    if (component.empty() || (component.size() > 1 && component.front() == '0') ||
        !std::all_of(component.begin(), component.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return std::nullopt;
    }
    const char* end = component.data() + component.size();
    const auto [stop, error] = std::from_chars(component.data(), end, parts[index], 10);
    // The characters are known to be digits by now, so what this catches is a number too large for
    // 32 bits, such as 3000000000.
    if (error != std::errc() || stop != end) return std::nullopt;
    if (!last) text.remove_prefix(dot + 1);
  }
  const ScriptApiVersion version{parts[0], parts[1], parts[2]};
  if (!isValidHostApiVersion(version)) return std::nullopt;
  return version;
}

bool packageApiAtLeast(const ScriptApiVersion& version, const ScriptApiVersion& required) {
  if (version.major != required.major) return version.major > required.major;
  if (version.minor != required.minor) return version.minor > required.minor;
  return version.patch >= required.patch;
}

// Position may be null. If given, its member is set before each step, so after an exception it
// still names the section that was being read.
void compileDeclarations(PackageRegistry& registry, const Json& package, const PackageHostContract& contract,
                         PackageSetPosition* position) {
  const auto at = [position](const char* member) {
    if (position != nullptr) position->member = member;
  };
  auto& impl = registry.impl();
  at("runtime");
  checkPackageFields(package, {"revision", "runtime"});
  const std::string revision = readRevision(package);
  const Json& runtime = package.at("runtime");
  checkPackageFields(runtime, kPackageRuntimeMembers);
  // With the lower and upper bound both 1, this is a check for schema 1, and the returned number
  // isn't needed.
  readPackageInteger(runtime.at("schema"), 1, 1);
  const std::string id = readPackageIdentity(runtime.at("id"));
  if (position != nullptr) position->package = id;
  // Must come before this package is added to the list further down, or the package would find
  // itself.
  if (registry.findPackage(id) != nullptr) throw std::invalid_argument("Duplicate package identity");
  const std::string_view packageId = impl.storage.storeText(id);
  const ScriptApiVersion apiVersion = readApiVersion(runtime, contract);
  checkClientCapabilities(registry, runtime, contract);
  const std::string_view source = readSource(registry, runtime);

  at("declarations");
  const Json& declarations = runtime.at("declarations");
  checkPackageFields(declarations, kPackageDeclarationMembers);
  at("journey_introduction");
  readJourneyIntroduction(impl, declarations, packageId);
  at("text_dependencies");
  readTextDependencies(registry, declarations, contract);
  // Audio is read before the actors because an actor's arrival audio must be among the names
  // recorded here.
  at("audio");
  readAudio(impl, declarations, packageId, contract);
  at("capabilities");
  const bool generalChat = readCapabilities(declarations);
  // The package record is added once the header and the simple declarations have been read, since
  // it needs the source, the API version and the chat capability.
  impl.packages.push_back({packageId, source, apiVersion, generalChat, impl.storage.storeText(revision)});
  at("package_dependencies");
  readPackageDependencies(registry, declarations, packageId);

  // The last three members start empty. Compiling the actors fills in the actor ids and visible
  // actors that later sections use.
  PackageCompilation compilation{runtime, declarations, packageId, apiVersion, generalChat, source, {}, {}, {}};
  at("actors");
  compileActors(registry, compilation, contract);
  // Conditions come before the wild encounters, whose "requires" lists may name conditions of this
  // package alone.
  at("conditions");
  compileConditions(registry, compilation);
  at("trainer_observations");
  compileTrainerObservations(registry, compilation);
  // Shops and presences get the set of actor ids instead of the whole compilation, so they too
  // must follow the actors.
  at("shops");
  readShops(registry, declarations, compilation.actorIds, contract);
  at("npc_presence");
  readPresences(registry, declarations, contract, compilation.actorIds);
  // Personal state must precede trainer profiles and wild encounters, because both check their
  // progress flags against its fields. In the other order, a valid flag would be refused as not
  // owned.
  at("personal_state");
  compilePersonalState(registry, compilation, contract);
  at("trainer_profiles");
  compileTrainerProfiles(registry, compilation, contract);
  at("wild_encounters");
  compileWildEncounters(registry, compilation, contract);
  at("session_state");
  compileSessionState(registry, compilation);
  at("item_interactions");
  compileItemInteractions(registry, compilation, contract);
  at("journal_entries");
  compileJournalEntries(registry, compilation);
  at("feeding_effects");
  compileFeedingEffects(registry, compilation, contract);
  at("dailyRewards");
  compileDailyRewards(registry, compilation, contract);
  at("world_events");
  compileWorldEvents(registry, compilation, contract);
  at("environment");
  compileEnvironment(registry, compilation, contract);
}

}  // namespace yorl::scriptPackages
