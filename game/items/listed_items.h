// The items a story hand-in names: a clean list of them and whether the bag holds any.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace yorl {

class Database;

// Splits the text at every ",", keeps each field that is an item id exactly (nothing is trimmed), once, in
// the order of its first appearance.
std::vector<std::string> parseListedItems(const Database& database, std::string_view itemText);
// True for an empty text; otherwise true when the bag holds more than 0 of a listed item.
bool holdsAnyListedItem(const Database& database, const std::map<std::string, std::int32_t>& bag,
                        std::string_view itemText);

}  // namespace yorl
