// Reads the comma-separated item text of a story hand-in against the item table and the bag.
#include "game/links/items_links.h"

#include <algorithm>

#include "content/database.h"

namespace yorl {

// Reads the item text of a hand-in in two steps: one function reduces the text to known item ids,
// the other looks those ids up in the bag. With "x,y,x," where just x is in the item table, the
// list is x alone, and the comma at the end adds nothing.
std::vector<std::string> parseListedItems(const Database& database, std::string_view itemText) {
  std::vector<std::string> listed;
  std::size_t start = 0;
  while (start < itemText.size()) {
    const std::size_t comma = itemText.find(',', start);
    const std::size_t end = comma == std::string_view::npos ? itemText.size() : comma;
    std::string field(itemText.substr(start, end - start));
    if (database.items.contains(field) && std::find(listed.begin(), listed.end(), field) == listed.end())
      listed.push_back(std::move(field));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return listed;
}

bool holdsAnyListedItem(const Database& database, const std::map<std::string, std::int32_t>& bag,
                        std::string_view itemText) {
  // An empty text would give an empty list and end in false below, so it is answered first.
  if (itemText.empty()) return true;
  for (const std::string& item : parseListedItems(database, itemText)) {
    const auto held = bag.find(item);
    if (held != bag.end() && held->second > 0) return true;
  }
  return false;
}

}  // namespace yorl
