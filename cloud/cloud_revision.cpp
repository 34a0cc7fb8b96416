// Checking, writing and reading revision manifests byte for byte, and the revision graph's heads per slot.
#include "cloud/cloud_revision.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "core/localized_text.h"

namespace yorl {

namespace {

// Turns revision records into a fixed text form and back, and works out from a whole listing which
// revisions are heads and what a slot needs. Reading parses the lines in their fixed order, then
// writes the result again and compares, so the writer and the validator decide what a valid
// manifest is. Indexing validates the records before it links them by parent identifier, and its
// lists per slot have the shape classifyCloudSlot takes. Bad input ends in
// throwInvalidCloudRevision, and nothing here keeps state between calls.
constexpr std::size_t kIdLength = 36;
constexpr std::size_t kDigestLength = 64;
constexpr std::uint64_t kLargestSave = 16777216;
constexpr std::size_t kParentLimit = 64;
constexpr std::size_t kManifestLimit = 8192;
constexpr std::size_t kRevisionLimit = 10000;
constexpr std::string_view kHeader = "YORL-CLOUD 1";

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

bool isRevisionId(std::string_view id) {
  if (id.size() != kIdLength) return false;
  for (std::size_t i = 0; i < id.size(); ++i) {
    // Dashes at 8, 13, 18 and 23 leave groups of 8, 4, 4, 4 and 12 digits. The version and variant
    // digits are not looked at; upper-case letters are refused.
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? id[i] != '-' : !isHex(id[i])) return false;
  }
  return true;
}

bool isDigest(std::string_view digest) {
  return digest.size() == kDigestLength && std::all_of(digest.begin(), digest.end(), isHex);
}

// Walks a manifest line by line; a line without its LF is refused.
class Lines {
 public:
  explicit Lines(std::string_view text) : rest_(text) {}
  // Returns views into the text given to the constructor, so that text must outlive them. Reading
  // past the end throws as well, since an empty rest holds no LF.
  std::string_view next() {
    const std::size_t end = rest_.find('\n');
    if (end == std::string_view::npos) throwInvalidCloudRevision();
    const std::string_view line = rest_.substr(0, end);
    rest_.remove_prefix(end + 1);
    return line;
  }
  bool done() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

// The prefix includes its trailing space. The rest may be empty, so refusing an empty value is
// left to the later checks.
std::string_view field(std::string_view line, std::string_view prefix) {
  if (!line.starts_with(prefix)) throwInvalidCloudRevision();
  return line.substr(prefix.size());
}

// Accepts one spelling per number: "0" and "12" pass, while "", "012", "+12" and "12x" are
// refused. A value beyond 64 bits is an error from from_chars, so nothing wraps.
std::uint64_t decimal(std::string_view text) {
  if (text.empty() || (text.size() > 1 && text.front() == '0')) throwInvalidCloudRevision();
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) throwInvalidCloudRevision();
  return value;
}

bool isDigestOrAbsent(const std::optional<std::string>& digest) { return !digest || isDigest(*digest); }

}  // namespace

void throwInvalidCloudRevision() {
  throw LocalizedError<std::invalid_argument>(
      localizedText("persistence.cloud.revision_invalid",
                    "Invalid OneDrive revision data. Please cancel synchronization and check the cloud files.", {}));
}

void validateCloudRevision(const CloudRevision& revision) {
  // The cast turns a negative slot into a large number (-1 becomes 4294967295), so one comparison
  // covers both ends of the range.
  if (!isRevisionId(revision.id) || static_cast<std::uint32_t>(revision.slot) > 4 || !isDigest(revision.digest) ||
      revision.size < 1 || revision.size > kLargestSave || revision.parents.size() > kParentLimit) {
    throwInvalidCloudRevision();
  }
  std::unordered_set<std::string_view> seen;
  for (const std::string& parent : revision.parents) {
    if (!isRevisionId(parent) || parent == revision.id || !seen.insert(parent).second) throwInvalidCloudRevision();
  }
}

// The check comes first because the name is built from the identifier: hexadecimal digits and
// dashes cannot bring a path separator into it.
std::string cloudSaveFileName(std::string_view id) {
  if (!isRevisionId(id)) throwInvalidCloudRevision();
  return "yorl-v1-" + std::string(id) + ".yorl";
}

std::string cloudManifestFileName(std::string_view id) {
  if (!isRevisionId(id)) throwInvalidCloudRevision();
  return "yorl-v1-" + std::string(id) + ".revision";
}

std::string writeCloudManifest(const CloudRevision& revision) {
  validateCloudRevision(revision);
  // Sorting a copy leaves the caller's record alone and makes the text independent of the parents'
  // order.
  std::vector<std::string> parents = revision.parents;
  std::sort(parents.begin(), parents.end());
  std::string text(kHeader);
  text += "\nid " + revision.id + "\nslot " + std::to_string(revision.slot) + "\ndigest " + revision.digest +
          "\nsize " + std::to_string(revision.size) + "\nparents " + std::to_string(parents.size()) + "\n";
  for (const std::string& parent : parents) text += "parent " + parent + "\n";
  if (text.size() > kManifestLimit) throwInvalidCloudRevision();
  return text;
}

// The checks on the way stop at the first line that does not fit. The forms of the identifiers and
// the digest, the size range and repeated parents are left to the validation inside the final
// write.
CloudRevision readCloudManifest(std::string_view text) {
  if (text.empty() || text.size() > kManifestLimit) throwInvalidCloudRevision();
  Lines lines(text);
  if (lines.next() != kHeader || lines.done()) throwInvalidCloudRevision();
  CloudRevision revision;
  const std::string_view idLine = lines.next();
  if (idLine.size() <= 2) throwInvalidCloudRevision();
  revision.id = field(idLine, "id ");
  const std::uint64_t slot = decimal(field(lines.next(), "slot "));
  // Compared while still 64 bits wide: 4294967296 would narrow to 0 and pass for a valid slot.
  if (slot > 4) throwInvalidCloudRevision();
  revision.slot = static_cast<std::int32_t>(slot);
  const std::string_view digestLine = lines.next();
  if (digestLine.size() < 7) throwInvalidCloudRevision();
  revision.digest = field(digestLine, "digest ");
  revision.size = decimal(field(lines.next(), "size "));
  const std::uint64_t count = decimal(field(lines.next(), "parents "));
  // The count comes from the text, so it is bounded before it drives the loop.
  if (count > kParentLimit) throwInvalidCloudRevision();
  for (std::uint64_t i = 0; i < count; ++i) revision.parents.emplace_back(field(lines.next(), "parent "));
  if (!lines.done()) throwInvalidCloudRevision();
  // Only the canonical text of a record is a manifest: order, leading zeros and forms are all settled here.
  if (writeCloudManifest(revision) != text) throwInvalidCloudRevision();
  return revision;
}

CloudHeads indexCloudRevisions(const std::vector<CloudRevision>& revisions) {
  if (revisions.size() > kRevisionLimit) throwInvalidCloudRevision();
  // The keys are views of the identifiers inside `revisions`, which must stay unchanged while the
  // map is in use.
  std::unordered_map<std::string_view, std::size_t> positions;
  positions.reserve(revisions.size());
  for (std::size_t i = 0; i < revisions.size(); ++i) {
    validateCloudRevision(revisions[i]);
    if (!positions.emplace(revisions[i].id, i).second) throwInvalidCloudRevision();
  }
  // Counts, for each position, the revisions that name it as a parent. A parent that is not in the
  // listing or lies in another slot refuses the whole listing.
  std::vector<std::size_t> children(revisions.size(), 0);
  for (const CloudRevision& revision : revisions) {
    for (const std::string& parent : revision.parents) {
      const auto found = positions.find(parent);
      if (found == positions.end() || revisions[found->second].slot != revision.slot) throwInvalidCloudRevision();
      ++children[found->second];
    }
  }
  CloudHeads heads;
  std::vector<std::size_t> stack;
  for (std::size_t i = 0; i < revisions.size(); ++i) {
    if (children[i] != 0) continue;
    heads[static_cast<std::size_t>(revisions[i].slot)].push_back(revisions[i]);
    stack.push_back(i);
  }
  // Walking down from the heads reaches every revision unless some parents form a cycle.
  std::size_t visited = 0;
  while (!stack.empty()) {
    const std::size_t position = stack.back();
    stack.pop_back();
    ++visited;
    for (const std::string& parent : revisions[position].parents) {
      const std::size_t parentPosition = positions.at(parent);
      // A parent is pushed once its last child has been visited, so no revision is counted twice.
      // With C on B on A, the walk starts at C and visits 3. If A also named C as its parent, no
      // count would be zero at the start and visited would stay 0.
      if (--children[parentPosition] == 0) stack.push_back(parentPosition);
    }
  }
  if (visited < revisions.size()) throwInvalidCloudRevision();
  for (auto& list : heads) {
    std::sort(list.begin(), list.end(), [](const CloudRevision& a, const CloudRevision& b) { return a.id < b.id; });
  }
  return heads;
}

CloudSlotState classifyCloudSlot(const std::optional<std::string>& workingDigest,
                                 const std::optional<std::string>& baseline, const std::vector<CloudRevision>& heads) {
  if (!isDigestOrAbsent(workingDigest) || !isDigestOrAbsent(baseline)) throwInvalidCloudRevision();
  for (const CloudRevision& head : heads) {
    validateCloudRevision(head);
    if (head.slot != heads.front().slot) throwInvalidCloudRevision();
  }
  if (heads.empty()) {
    if (!workingDigest) return CloudSlotState::empty;
    // Without a head, a working copy goes up only if it has no baseline; with one, the empty cloud
    // slot is a conflict.
    return baseline ? CloudSlotState::conflict : CloudSlotState::upload;
  }
  if (heads.size() >= 2) return CloudSlotState::conflict;
  const CloudRevision& head = heads.front();
  if (!workingDigest) return CloudSlotState::download;
  // Tested before the baseline, so equal contents count as equal even when the baseline is absent
  // or differs from both.
  if (*workingDigest == head.digest) return CloudSlotState::equal;
  if (!baseline) return CloudSlotState::conflict;
  // Working copy and head differ from here on, and the baseline tells which side moved. With
  // baseline A, working A and head B give download, working B and head A give upload, and working
  // B and head C give conflict.
  if (*workingDigest == *baseline) return CloudSlotState::download;
  if (head.digest == *baseline) return CloudSlotState::upload;
  return CloudSlotState::conflict;
}

}  // namespace yorl
