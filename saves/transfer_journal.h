// The local journal file of a pending online save transfer: bounded read, link check, exclusive durable replacement.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/bounded_file.h"

namespace yorl {

// Largest journal content read or stored.
inline constexpr std::size_t kTransferJournalByteLimit = platform::fileBound(platform::FileKind::transferJournal);

// Throws "persistence.journal.link" when the path or a folder above it is a link,
// "persistence.journal.path" when one cannot be examined. Missing parts pass.
void checkLocalJournalPath(const std::filesystem::path& path);
// The journal's content; the empty text when no file exists.
std::string readLocalJournal(const std::filesystem::path& path);
// Replaces the journal durably when it still holds `expected`, exclusive between game windows;
// with `archive` the replaced content is kept in "discarded-transfers" beside it first.
void replaceLocalJournal(const std::filesystem::path& path, std::string_view expected, std::string_view content,
                         bool archive);

}  // namespace yorl
