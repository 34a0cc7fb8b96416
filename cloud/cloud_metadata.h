// What each cloud slot of one account last agreed with, the uploads and installs still to finish, and the cache of
// manifests already read: one strictly checked document per account, replaced durably under a lock.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yorl {

struct CloudOutboxEntry {
  std::string id;
  std::int32_t slot = 0;
  std::string bytes;
  // The manifest text exactly as it will be uploaded.
  std::string record;
  // What the slot's baseline becomes once the revision is seen in OneDrive.
  std::optional<std::string> baselineAfterPublish;

  bool operator==(const CloudOutboxEntry&) const = default;
};

struct CloudInstallIntent {
  std::int32_t slot = 0;
  bool expectedExists = false;
  // Present exactly when expectedExists.
  std::optional<std::string> expectedDigest;
  std::string bytes;
  std::string digest;
  // The slot's baseline once installed.
  std::string baseline;
  // The baseline the slot must still have for the install to complete.
  std::optional<std::string> expectedBaseline;

  bool operator==(const CloudInstallIntent&) const = default;
};

struct CloudMetadataRow {
  // 0 while no document exists.
  std::uint64_t revision = 0;
  std::array<std::optional<std::string>, 5> baselines;
  std::vector<CloudOutboxEntry> outbox;
  std::vector<CloudInstallIntent> installs;

  // Throws on the first broken invariant.
  void validate() const;
  bool operator==(const CloudMetadataRow&) const = default;
};

// Manifest texts by the key the coordinator forms from a file's listed attributes.
using CloudRecordMap = std::map<std::string, std::string>;

class CloudMetadata {
 public:
  virtual ~CloudMetadata() = default;
  virtual CloudMetadataRow load(const std::string& accountNamespace) = 0;
  // Stores the row as revision expectedRevision + 1, only while the stored revision is expectedRevision.
  virtual CloudMetadataRow update(const std::string& accountNamespace, std::uint64_t expectedRevision,
                                  const CloudMetadataRow& row) = 0;
  virtual CloudRecordMap readRecords(const std::string& accountNamespace) = 0;
  virtual void writeRecords(const std::string& accountNamespace, const CloudRecordMap& records) = 0;
};

class FileCloudMetadataStore : public CloudMetadata {
 public:
  explicit FileCloudMetadataStore(std::filesystem::path folder) : directory(std::move(folder)) {}

  CloudMetadataRow load(const std::string& accountNamespace) override;
  CloudMetadataRow update(const std::string& accountNamespace, std::uint64_t expectedRevision,
                          const CloudMetadataRow& row) override;
  CloudRecordMap readRecords(const std::string& accountNamespace) override;
  void writeRecords(const std::string& accountNamespace, const CloudRecordMap& records) override;

  // The empty row when no document exists.
  CloudMetadataRow readFile(const std::string& accountNamespace) const;
  // The namespace whose document is named by that 64-character key, when there is one.
  std::optional<std::string> namespaceForWorkingKey(const std::string& key) const;
  std::filesystem::path configPath(const std::string& accountNamespace) const;
  // Refuses a path that runs through a link or cannot be examined.
  static void checkLocalPath(const std::filesystem::path& path);

  std::filesystem::path directory;
};

inline constexpr std::uint64_t kCloudMetadataFileLimit = 223925616;
inline constexpr std::uint64_t kCloudRecordsFileLimit = 50331648;

std::string encodeCloudBase64(std::string_view bytes);
// Only the canonical text of at most 16 MiB is accepted.
std::string decodeCloudBase64(std::string_view text);
void validateRecordMap(const CloudRecordMap& records);
// The readers and writers of the two files' texts: the metadata document (canonical: members in ascending key
// order, compact) and the revision record cache with its checksum. A reader checks everything the file holds.
CloudMetadataRow readCloudMetadataText(const std::string& text, const std::string& accountNamespace);
std::string cloudMetadataText(const std::string& accountNamespace, const CloudMetadataRow& row);
CloudRecordMap readCloudRecordsText(const std::string& text, const std::string& accountNamespace);
std::string cloudRecordsText(const std::string& accountNamespace, const CloudRecordMap& records);
// Each text as its decimal length, ':' and the text, in order.
std::string cloudAccountNamespace(const std::string& client, const std::string& drive, const std::string& folder);

}  // namespace yorl
