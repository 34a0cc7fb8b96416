// Caption records: the preview of a save that a whole check accepted, kept beside the save file for later listings.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "saves/slot_labels.h"

namespace yorl {

class Database;

// "<save file>.caption". A record is a cache: it is written without a flush, and a missing, damaged or foreign one
// only means the whole check runs again.
std::filesystem::path captionRecordPath(const std::filesystem::path& saveFile);

// The preview the record beside the save file holds, only when it was written for exactly these save bytes (their
// SHA-256 in hexadecimal) and this content identity, in this format, whole. Never throws.
std::optional<SaveProgress> readCaptionRecord(const std::filesystem::path& saveFile, std::string_view saveDigest,
                                              std::string_view contentIdentity);
// Replaces the record beside the save file; a record that cannot be written is left out. Never throws.
void writeCaptionRecord(const std::filesystem::path& saveFile, std::string_view saveDigest,
                        std::string_view contentIdentity, const SaveProgress& progress);

// The preview of save bytes the database accepts: the record's when it matches the bytes' digest and the database's
// content identity, else the whole check (validateSaveBytes, then saveProgressPreview), whose result is then
// recorded. A database without a content identity never reads or writes a record. Throws as the whole check does.
SaveProgress checkedSavePreview(const std::filesystem::path& saveFile, std::string_view bytes,
                                std::string_view saveDigest, const Database& database);

}  // namespace yorl
