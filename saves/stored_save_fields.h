// Reading single fields (names, map, progress flags) from stored save bytes of either format without loading them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "saves/save_skim.h"

namespace yorl {

struct SaveEnvelope;

// True when the first byte that is not a tab, line feed, carriage return or blank is "{".
bool isJsonSaveBytes(std::string_view bytes);

// The header of a "YORL_SAVE 9" text save up to the end of its progress entries.
struct LegacySaveHeader {
  struct Entry {
    // The entry as read, quoting removed.
    std::string text;
    // The entry's bytes exactly as they stand in the file.
    std::string raw;
  };
  // Where the number of progress entries begins.
  std::size_t countOffset = 0;
  // Just behind the last entry (behind the number when there are none).
  std::size_t endOffset = 0;
  std::vector<Entry> entries;
  std::string map;
};

LegacySaveHeader scanLegacySaveHeader(std::string_view bytes);

namespace storedSave {

// Reads a JSON save's envelope and checks that it asks for no capability and carries no section
// this program does not understand ("Unsupported save metadata contract").
SaveEnvelope parseKnownDocument(std::string_view bytes);
// That check alone, on a document already parsed.
void requireKnownDocument(const SaveEnvelope& envelope);
// The same verdict, reading the text cut down to what `kept` keeps when a quick pass allows (skimSaveText); the
// sections' data beyond that may then be empty.
SaveEnvelope parseKnownEnvelope(std::string_view bytes, KeptData kept);
// Parses under the save input limits only.
nlohmann::json parseDocument(std::string_view bytes);

// The map, the progress flags and the defeated trainers of a stored save.
struct Progress {
  std::string map;
  std::vector<std::string> flags;
  std::vector<std::string> defeated;
};
Progress readProgress(std::string_view bytes);
// The same from a JSON save already parsed by parseKnownDocument.
Progress readDocumentProgress(const SaveEnvelope& document);

}  // namespace storedSave
}  // namespace yorl
