// A quick pass over a whole Save10 text that proves it within the save input policy and cuts the sections' data down.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace yorl::storedSave {

// What a cut-down text keeps of the sections' data; every other section's data becomes an empty object.
enum class KeptData {
  // No section's data: enough for the envelope.
  none,
  // The player section's data: the names.
  names,
  // The names, and of the journey's data the map, the flags a caption counts (badges) and the champion among the
  // defeated trainers; non-string entries stay, so that a reader refuses them as it would in the whole text.
  caption,
};

// The same document with the sections' data cut down, when one pass proves that the whole text is within the save
// input policy: grammar, UTF-8, canonical integers, depth, token, node and cost limits, and no repeated key (a key
// with an escape in it is left to the reader). The envelope itself is left to its
// reader, which then judges the cut-down text exactly as it would the whole one. None whenever the pass is unsure:
// the caller then reads the whole text.
std::optional<std::string> skimSaveText(std::string_view text, KeptData kept);

}  // namespace yorl::storedSave
