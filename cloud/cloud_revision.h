// Immutable cloud save revisions: the record, its two file names, the manifest text, the heads of each slot and the
// synchronisation state of a slot.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yorl {

struct CloudRevision {
  // A 36-character lower-case UUID text.
  std::string id;
  // The cloud slot, 0 to 4.
  std::int32_t slot = 0;
  // At most 64 identifiers, none equal to `id`, none twice.
  std::vector<std::string> parents;
  // The save file's SHA-256 as 64 lower-case hexadecimal characters.
  std::string digest;
  // 1 to 16 MiB.
  std::uint64_t size = 0;
};

enum class CloudSlotState { empty = 0, equal = 1, upload = 2, download = 3, conflict = 4 };

inline constexpr std::size_t kCloudSlotCount = 5;
using CloudHeads = std::array<std::vector<CloudRevision>, kCloudSlotCount>;

// Every operation refuses with the one revision error and changes nothing.
void validateCloudRevision(const CloudRevision& revision);
// "yorl-v1-<id>.yorl"
std::string cloudSaveFileName(std::string_view id);
// "yorl-v1-<id>.revision"
std::string cloudManifestFileName(std::string_view id);
std::string writeCloudManifest(const CloudRevision& revision);
// Accepts exactly the texts writeCloudManifest produces.
CloudRevision readCloudManifest(std::string_view text);
// The heads of each slot, sorted by identifier, from all revisions of a listing.
CloudHeads indexCloudRevisions(const std::vector<CloudRevision>& revisions);
CloudSlotState classifyCloudSlot(const std::optional<std::string>& workingDigest,
                                 const std::optional<std::string>& baseline, const std::vector<CloudRevision>& heads);
[[noreturn]] void throwInvalidCloudRevision();

}  // namespace yorl
