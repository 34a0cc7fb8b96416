// Reading and writing the save document envelope; every refusal names its rule.
#include "saves/save_envelope.h"

#include <algorithm>
#include <stdexcept>

namespace yorl {
namespace {

using Json = nlohmann::json;

// Capabilities outside this list do not stop a read: readSaveEnvelope reports them as unknown. A
// capability added here is no longer reported.
constexpr std::string_view kKnownCapabilities[] = {kCoreCapability, kTradeCheckpointCapability,
                                                   kPersonalActionCapability};

// Moves a member out of its object; a value that is not an object holds nothing.
Json takeEnvelopeMember(Json& object, const char* name) {
  // Taking a member also erases it, so whatever remains once a reader has taken its own members is
  // the set of extension fields.
  if (object.is_object()) {
    const auto found = object.find(name);
    if (found != object.end()) {
      Json value = std::move(*found);
      object.erase(found);
      return value;
    }
  }
  throwInvalidSaveEnvelope(std::string("missing ") + name);
}

std::int64_t readPositiveEnvelopeInteger(const Json& value, std::string_view reason) {
  if (value.is_number_integer()) {
    // An unsigned value too large for the signed type turns negative in the cast
    // (18446744073709551615 becomes -1) and so fails the test for a positive number. A fraction
    // such as 1.0 is not an integer kind and is refused as well.
    const auto number =
        value.is_number_unsigned() ? static_cast<std::int64_t>(value.get<std::uint64_t>()) : value.get<std::int64_t>();
    if (number > 0) return number;
  }
  throwInvalidSaveEnvelope(reason);
}

// Must run after the caller has taken its own members. At the root "requires" is gone by then, so
// there only "version" can still trip the check; inside a requirements object either name can.
ExtensionFields takeEnvelopeExtensionFields(Json leftover) {
  if (leftover.contains("requires") || leftover.contains("version"))
    throwInvalidSaveEnvelope("reserved extension name");
  return checkExtensionFields(std::move(leftover), {});
}

bool isSubset(const std::set<std::string>& part, const std::set<std::string>& whole) {
  // std::includes needs both ranges sorted by the same order, which two std::set<std::string>
  // give. An empty part is a subset of anything.
  return std::includes(whole.begin(), whole.end(), part.begin(), part.end());
}

bool isKnownCapability(const std::string& capability) {
  return std::find(std::begin(kKnownCapabilities), std::end(kKnownCapabilities), capability) !=
         std::end(kKnownCapabilities);
}

}  // namespace

void throwInvalidSaveEnvelope(std::string_view reason) {
  throw std::invalid_argument("Invalid save document envelope: " + std::string(reason));
}

bool isKnownSaveSection(std::string_view name) {
  return std::find(std::begin(kKnownSaveSections), std::end(kKnownSaveSections), name) != std::end(kKnownSaveSections);
}

// The form is name/version. "save.core/1" splits at index 9 into "save.core" and "1";
// "save.core/01" fails on the leading zero, and "a/1/2" fails because its version part "1/2" holds
// a slash.
bool isValidCapability(std::string_view capability) {
  const auto slash = capability.find('/');
  // Refusing a slash at index 0 means the name has at least one character, which the look at
  // name[0] below relies on.
  if (slash == std::string_view::npos || slash == 0) return false;
  const std::string_view name = capability.substr(0, slash);
  const std::string_view version = capability.substr(slash + 1);
  if (name[0] < 'a' || name[0] > 'z') return false;
  for (const char c : name) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
    if (!allowed) return false;
  }
  if (version.empty() || version[0] < '1' || version[0] > '9') return false;
  return std::all_of(version.begin(), version.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::set<std::string> readCapabilitySet(const Json& value) {
  if (!value.is_array()) throwInvalidSaveEnvelope("requires set is not an array");
  std::set<std::string> capabilities;
  for (const Json& element : value) {
    if (!element.is_string()) throwInvalidSaveEnvelope("capability is not a string");
    const auto& capability = element.get_ref<const std::string&>();
    // The insert runs only for a valid capability and yields false when the set already holds it,
    // so a repeat is refused rather than merged.
    if (!isValidCapability(capability) || !capabilities.insert(capability).second) {
      throwInvalidSaveEnvelope("invalid or duplicate capability");
    }
  }
  return capabilities;
}

SaveRequirements readSaveRequirements(Json value) {
  if (!value.is_object()) throwInvalidSaveEnvelope("requires is not an object");
  SaveRequirements requirements;
  requirements.read = readCapabilitySet(takeEnvelopeMember(value, "read"));
  requirements.write = readCapabilitySet(takeEnvelopeMember(value, "write"));
  // This has to come last: "read" or "write" still in the object would be taken for extension
  // fields.
  requirements.extensionFields = takeEnvelopeExtensionFields(std::move(value));
  return requirements;
}

SaveSectionEnvelope readSectionEnvelope(Json value, const SaveRequirements& enclosing) {
  if (!value.is_object()) throwInvalidSaveEnvelope("section envelope is not an object");
  SaveSectionEnvelope section;
  section.version =
      readPositiveEnvelopeInteger(takeEnvelopeMember(value, "version"), "section version must be a positive integer");
  section.requirements = readSaveRequirements(takeEnvelopeMember(value, "requires"));
  // Read is compared with read and write with write. Since a section cannot ask for more than the
  // root does, looking for unknown capabilities in the root sets alone covers the sections too.
  if (!isSubset(section.requirements.read, enclosing.read) || !isSubset(section.requirements.write, enclosing.write)) {
    throwInvalidSaveEnvelope("section requirements are not subsets of corresponding root requirements");
  }
  section.data = takeEnvelopeMember(value, "data");
  // "version" and "requires" have already been taken out here, so the reserved-name check would
  // have nothing to find.
  section.extensionFields = checkExtensionFields(std::move(value), {});
  return section;
}

SaveEnvelope readSaveEnvelope(Json value) {
  Json format = takeEnvelopeMember(value, "format");
  Json generation = takeEnvelopeMember(value, "generation");
  // Both members are taken before either is judged, so a document without a generation is refused
  // for that even when its format is wrong too.
  if (!format.is_string() || format.get_ref<const std::string&>() != "yorl-save") throwInvalidSaveEnvelope("format");
  if (!generation.is_number_integer() || generation.get<std::int64_t>() != 10) throwInvalidSaveEnvelope("generation");

  SaveEnvelope envelope;
  Json writer = takeEnvelopeMember(value, "writer");
  if (!writer.is_string()) throwInvalidSaveEnvelope("writer must be a string");
  envelope.writer = std::move(writer.get_ref<std::string&>());
  envelope.worldRevision = readPositiveEnvelopeInteger(takeEnvelopeMember(value, "worldRevision"),
                                                       "worldRevision must be a positive integer");
  envelope.requirements = readSaveRequirements(takeEnvelopeMember(value, "requires"));
  const std::string core(kCoreCapability);
  // The baseline must stand in both sets; having it in only one is refused.
  if (!envelope.requirements.read.contains(core) || !envelope.requirements.write.contains(core)) {
    throwInvalidSaveEnvelope("missing baseline save.core/1 capability");
  }
  for (const std::string& capability : envelope.requirements.read) {
    if (!isKnownCapability(capability)) envelope.unknownReadCapabilities.insert(capability);
  }
  for (const std::string& capability : envelope.requirements.write) {
    if (!isKnownCapability(capability)) envelope.unknownWriteCapabilities.insert(capability);
  }

  Json sections = takeEnvelopeMember(value, "sections");
  if (!sections.is_object()) throwInvalidSaveEnvelope("sections must be an object");
  // Absent known sections are refused before any section is read, so that error wins over a fault
  // inside a section that is present.
  for (const std::string_view name : kKnownSaveSections) {
    if (!sections.contains(name)) throwInvalidSaveEnvelope("missing known section " + std::string(name));
  }
  for (auto& [name, member] : sections.items()) {
    SaveSectionEnvelope section = readSectionEnvelope(std::move(member), envelope.requirements);
    // Sections with other names are kept as well, and their data may be any JSON kind. A known
    // section at another version is noted in unsupportedSections yet still stored with the rest.
    if (isKnownSaveSection(name)) {
      if (!section.data.is_object()) throwInvalidSaveEnvelope("known section data must be an object: " + name);
      if (section.version != kSupportedSectionVersion) envelope.unsupportedSections.emplace_back(name, section.version);
    }
    envelope.sections.emplace(name, std::move(section));
  }
  envelope.extensionFields = takeEnvelopeExtensionFields(std::move(value));
  return envelope;
}

SaveEnvelope parseSaveJson(std::string_view text) {
  // An oversized text is refused before the parser sees it, and as a JSON parse error, not the
  // std::invalid_argument of the envelope rules; callers telling failures apart meet both types.
  if (text.size() > kSaveByteLimit) {
    throw Json::parse_error::create(101, 0, "save JSON input byte limit exceeded", nullptr);
  }
  return readSaveEnvelope(parseBoundedJson(text.data(), text.data() + text.size(), kSaveInputPolicy));
}

Json writeSaveRequirements(const SaveRequirements& requirements) {
  // The extension fields form the base object and the members proper are assigned afterwards, so
  // these have the last word under their names. The sets come out as arrays in sorted order,
  // whatever order was read.
  Json object = checkExtensionFields(requirements.extensionFields.get(), {"read", "write"}).get();
  object["read"] = Json(requirements.read);
  object["write"] = Json(requirements.write);
  return object;
}

Json writeSectionEnvelope(SaveSectionEnvelope&& section) {
  Json object = checkExtensionFields(section.extensionFields.get(), {"version", "requires", "data"}).get();
  object["version"] = section.version;
  object["requires"] = writeSaveRequirements(section.requirements);
  // Only the data is moved out, so the caller's section must not be used for its data afterwards.
  object["data"] = std::move(section.data);
  return object;
}

Json writeSectionEnvelope(const SaveSectionEnvelope& section) {
  // The copy is a temporary, so the call picks the overload that moves the data instead of calling
  // itself, and the caller's section stays whole at the price of one full copy.
  return writeSectionEnvelope(SaveSectionEnvelope(section));
}

}  // namespace yorl
