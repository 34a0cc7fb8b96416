// The search for spoken coordinates and facing directions.
#include "app/smoke/transcript_scan.h"

namespace yorl::smoke {

// The fixed word counts anywhere; otherwise each "Feld " is tried in turn, so "Feld frei, Feld 7"
// is found at its second hit.
bool announcesPosition(std::string_view text) {
  if (text.find("Blickrichtung") != std::string_view::npos) return true;
  constexpr std::string_view kField = "Feld ";
  for (std::size_t at = text.find(kField); at != std::string_view::npos; at = text.find(kField, at + 1)) {
    const std::size_t digit = at + kField.size();
    if (digit < text.size() && text[digit] >= '0' && text[digit] <= '9') return true;
  }
  return false;
}

}  // namespace yorl::smoke
