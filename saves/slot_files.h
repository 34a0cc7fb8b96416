// The five save slot files, whole reads of save files under the shared size limit, name files and the link check.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/bounded_file.h"
#include "platform/path_links.h"

namespace yorl {

// Largest save file any save operation reads or stores.
inline constexpr std::size_t kSaveByteLimit = platform::fileBound(platform::FileKind::save);
inline constexpr unsigned kSaveSlotCount = 5;

// The local slots of one player: slot 0 is "save.yorl" in the root, slot n is
// "slots/slot-<n+1>/save.yorl" below it.
struct SaveSlots {
  std::filesystem::path root;
};

// The path with the suffix added to its file name ("save.yorl" and ".tmp" give "save.yorl.tmp").
inline std::filesystem::path withSuffix(const std::filesystem::path& path, const char* suffix) {
  std::filesystem::path result = path;
  result += suffix;
  return result;
}

// The last part of a path as a view into its text, for the names a folder listing hands out: every save lists the
// slot's folders, and copying each entry's name out of its path cost more than the listing itself.
inline std::string_view lastPartOf(const std::filesystem::path& path) {
  const std::string_view text = path.native();
  return text.substr(text.rfind('/') + 1);
}

// Pure path arithmetic; slot 5 or more throws "persistence.slot.unknown" (out_of_range).
std::filesystem::path saveSlotPath(const SaveSlots& slots, unsigned slot);

// The whole file: checked with checkRegularFile, then read in chunks, refusing past 16 MiB.
std::string readSaveBytes(const std::filesystem::path& path);
// The same read for a path its caller has just checked with checkRegularFile.
std::string readCheckedSaveBytes(const std::filesystem::path& path);

// The first line of a small name file (at most 193 bytes read, a trailing CR dropped); empty when
// the file is missing or its text is not a valid save name.
std::string readNameFile(const std::filesystem::path& path);
// readNameFile of "slot-name.txt" beside the save file.
std::string readSlotNameFile(const std::filesystem::path& saveFile);
std::string slotStoredName(const SaveSlots& slots, unsigned slot);

// The folder that holds the game's own files. Paths inside it are examined for links only from it
// down, so a home folder that the system reaches through a link still saves; other paths (files
// the player chose) are examined up to the root. Empty (the start) examines every path fully.
void setOwnDataFolder(const std::filesystem::path& folder);
std::filesystem::path ownDataFolder();

// 0 no link, 1 a part could not be examined, 2 a part is a link or redirected folder.
int probePathLinks(const std::filesystem::path& path);
// The same probe, also giving what was found at the path itself (absent unless the answer is 0).
int probePathLinks(const std::filesystem::path& path, platform::PathEnd& end);

// While one lives on this thread, the folders above a path found free of links are not examined again for the
// paths that follow (the path itself always is): one save examines its slot's folders once, not once for each of
// the files it locks, stages, reads and replaces there. Nested scopes share the outermost one.
class LinkCheckScope {
 public:
  LinkCheckScope();
  ~LinkCheckScope();
  LinkCheckScope(const LinkCheckScope&) = delete;
  LinkCheckScope& operator=(const LinkCheckScope&) = delete;

 private:
  bool outermost_;
};
// probePathLinks as the save layer's refusal: "persistence.path.redirected" or "persistence.path.check".
void checkPathWithoutLinks(const std::filesystem::path& path);
// The same check, giving what is at the path.
platform::PathEnd checkedPathEnd(const std::filesystem::path& path);

}  // namespace yorl
