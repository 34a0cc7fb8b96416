// The item text of a story hand-in: which items it lists and whether the bag holds one of them.
#include "game/links/items_links.h"

#include <gtest/gtest.h>

#include "content/database.h"

namespace yorl {
namespace {

struct ListedItemsCase {
  const char* text;
  std::vector<std::string> listed;
  std::map<std::string, std::int32_t> bag;
  bool holds;
};

TEST(ListedItems, ListAndHoldingRule) {
  Database database;
  database.items["potion"].identifier = "potion";
  database.items["antidote"].identifier = "antidote";
  const std::vector<ListedItemsCase> cases = {
      {"potion,antidote", {"potion", "antidote"}, {{"antidote", 1}}, true},
      // Nothing is trimmed: " antidote" is not an item.
      {"potion, antidote", {"potion"}, {{"antidote", 1}}, false},
      {"potion,potion,", {"potion"}, {{"potion", 2}}, true},
      {"", {}, {}, true},
      {"rope,lamp", {}, {{"rope", 1}}, false},
      {",,antidote", {"antidote"}, {{"antidote", 3}}, true},
      // An entry with count 0 does not count; the answer keeps looking down the list.
      {"potion,antidote", {"potion", "antidote"}, {{"potion", 0}}, false},
      {"antidote,potion", {"antidote", "potion"}, {{"antidote", 0}, {"potion", 1}}, true},
  };
  for (const ListedItemsCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseListedItems(database, c.text), c.listed);
    EXPECT_EQ(holdsAnyListedItem(database, c.bag, c.text), c.holds);
  }
}

}  // namespace
}  // namespace yorl
