// Caption records beside save files: written from a whole check, trusted only for the same bytes and content.
#include "saves/caption_records.h"

#include <system_error>

#include <nlohmann/json.hpp>

#include "content/database.h"
#include "core/sha256.h"
#include "platform/bounded_file.h"
#include "platform/file_operations.h"
#include "platform/file_replace.h"
#include "saves/save_validation.h"
#include "saves/slot_files.h"
#include "saves/slot_transaction.h"

namespace yorl {
namespace {

using Json = nlohmann::json;

constexpr const char* kRecordFormat = "yorl-caption";
constexpr int kRecordVersion = 1;
// Far above any record (a room and the badge flags); a larger file is not one.
constexpr std::uintmax_t kRecordByteLimit = platform::fileBound(platform::FileKind::saveCaption);

Json progressJson(const SaveProgress& progress) {
  return Json{{"map", progress.map}, {"badgeFlags", progress.badgeFlags}, {"hallOfFame", progress.hallOfFame}};
}

// Binds the preview to the bytes and the content it was checked against, so that a record changed in any part
// (by a torn write or by hand) no longer matches.
std::string recordCheck(std::string_view saveDigest, std::string_view contentIdentity, const Json& progress) {
  std::string bound = std::string(kRecordFormat) + '\0' + std::to_string(kRecordVersion) + '\0';
  bound.append(saveDigest);
  bound += '\0';
  bound.append(contentIdentity);
  bound += '\0';
  bound += progress.dump();
  return sha256Hex(bound);
}

std::optional<std::string> readRecordBytes(const std::filesystem::path& record) {
  checkRegularFile(record);
  platform::FileRead read = platform::readBoundedFile(record, platform::FileKind::saveCaption);
  if (!read) return std::nullopt;
  return std::move(read.bytes);
}

}  // namespace

std::filesystem::path captionRecordPath(const std::filesystem::path& saveFile) {
  return withSuffix(saveFile, ".caption");
}

std::optional<SaveProgress> readCaptionRecord(const std::filesystem::path& saveFile, std::string_view saveDigest,
                                              std::string_view contentIdentity) {
  if (saveDigest.empty() || contentIdentity.empty()) return std::nullopt;
  try {
    const std::filesystem::path record = captionRecordPath(saveFile);
    if (!std::filesystem::exists(std::filesystem::symlink_status(record))) return std::nullopt;
    const std::optional<std::string> bytes = readRecordBytes(record);
    if (!bytes) return std::nullopt;
    const Json document = Json::parse(*bytes);
    if (document.at("format").get<std::string>() != kRecordFormat ||
        document.at("version").get<int>() != kRecordVersion) {
      return std::nullopt;
    }
    if (document.at("save").get<std::string>() != saveDigest ||
        document.at("content").get<std::string>() != contentIdentity) {
      return std::nullopt;
    }
    const Json& stored = document.at("progress");
    if (document.at("check") != recordCheck(saveDigest, contentIdentity, stored)) return std::nullopt;
    SaveProgress progress;
    progress.map = stored.at("map").get<std::string>();
    progress.badgeFlags = stored.at("badgeFlags").get<std::set<std::string>>();
    progress.hallOfFame = stored.at("hallOfFame").get<bool>();
    // Only what a record of this preview would hold: anything else was not written here.
    if (progressJson(progress) != stored) return std::nullopt;
    return progress;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void writeCaptionRecord(const std::filesystem::path& saveFile, std::string_view saveDigest,
                        std::string_view contentIdentity, const SaveProgress& progress) {
  if (saveDigest.empty() || contentIdentity.empty()) return;
  try {
    const std::filesystem::path record = captionRecordPath(saveFile);
    const std::filesystem::path fresh = withSuffix(record, ".new");
    checkRegularFile(record);
    checkRegularFile(fresh);
    const Json stored = progressJson(progress);
    const Json document{{"format", kRecordFormat}, {"version", kRecordVersion},
                        {"save", saveDigest},      {"content", contentIdentity},
                        {"progress", stored},      {"check", recordCheck(saveDigest, contentIdentity, stored)}};
    // A cache: a crash may leave it torn or missing, which the check above turns into a whole read.
    if (platform::writeWholeFile(fresh, document.dump())) {
      platform::removeFile(fresh);
      return;
    }
    if (platform::fileOperations().rename(fresh, record)) platform::removeFile(fresh);
  } catch (const std::exception&) {
    // Without a record the next listing checks the save in full again.
  }
}

SaveProgress checkedSavePreview(const std::filesystem::path& saveFile, std::string_view bytes,
                                std::string_view saveDigest, const Database& database) {
  if (std::optional<SaveProgress> recorded = readCaptionRecord(saveFile, saveDigest, database.contentIdentity)) {
    return std::move(*recorded);
  }
  validateSaveBytes(bytes, database);
  SaveProgress progress = saveProgressPreview(database, bytes);
  writeCaptionRecord(saveFile, saveDigest, database.contentIdentity, progress);
  return progress;
}

}  // namespace yorl
