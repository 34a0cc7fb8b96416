// The wall between the game core and its feature groups: a group's files include the core's own headers and other
// groups' links headers, never the game object's header nor another group's own headers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace yorl {
namespace {

namespace fs = std::filesystem;

// Folders under game/ that belong to the core rather than to a feature group: the core's base (state, terms, menus,
// outputs and the feature contract), every group's interfaces with the value types they carry (links), the tables and
// the calendar. Any group may include them; none of them includes the game object.
const std::set<std::string> kCoreFolders = {"tables", "calendar", "base", "links"};

// Groups that still reach the core around the wall; each leaves this list once its files are walled, and the list
// ends empty.
const std::set<std::string> kStillBehindTheWall = {};

// Why including `header` from a file of `group` breaks the wall, or nothing when it may.
std::optional<std::string> wallBreach(const std::string& group, const std::string& header) {
  if (header == "game/game.h") return "includes the whole game";
  static const std::regex groupHeader(R"(^game/([a-z_]+)/.+$)");
  std::smatch match;
  if (!std::regex_match(header, match, groupHeader)) return std::nullopt;
  const std::string owner = match[1];
  if (owner == group || kCoreFolders.contains(owner)) return std::nullopt;
  if (header.ends_with("_links.h")) return std::nullopt;
  return "includes a header of the " + owner + " group that is not its links header";
}

TEST(GroupWall, TellsWhichIncludesBreakTheWall) {
  struct Case {
    const char* group;
    const char* header;
    bool breach;
  };
  const Case cases[] = {
      {"world", "game/game.h", true},
      {"world", "game/party/party_feature.h", true},
      {"world", "game/battle/rules/stage_rules.h", true},
      {"world", "game/party/party_links.h", false},
      {"world", "game/links/party_links.h", false},
      {"world", "game/links/route_graph.h", false},
      {"world", "game/world/world_feature.h", false},
      {"battle", "game/battle/rules/stage_rules.h", false},
      {"world", "game/base/feature_context.h", false},
      {"world", "game/tables/table_model.h", false},
      {"world", "game/calendar/calendar_rules.h", false},
      {"world", "content/zevuduz.h", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wallBreach(c.group, c.header).has_value(), c.breach) << c.group << " including " << c.header;
  }
}

// Every breach of the wall in the source tree, as "file: reason", by group.
std::map<std::string, std::vector<std::string>> breachesByGroup() {
  const fs::path gameFolder = fs::path(ORVANE_SOURCE_DIR) / "game";
  static const std::regex includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::map<std::string, std::vector<std::string>> breaches;
  for (const fs::directory_entry& folder : fs::directory_iterator(gameFolder)) {
    if (!folder.is_directory()) continue;
    const std::string group = folder.path().filename().string();
    if (kCoreFolders.contains(group)) continue;
    breaches[group];
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(folder.path())) {
      const std::string extension = file.path().extension().string();
      if (!file.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
      std::ifstream in(file.path());
      std::string line;
      while (std::getline(in, line)) {
        // Only a line that names "include" can be one; the pattern is tried on those alone.
        std::smatch match;
        if (line.find("include") == std::string::npos || !std::regex_search(line, match, includeLine)) continue;
        if (const auto reason = wallBreach(group, match[1])) {
          breaches[group].push_back(fs::relative(file.path(), ORVANE_SOURCE_DIR).string() + " " + *reason + " (" +
                                    std::string(match[1]) + ")");
        }
      }
    }
  }
  return breaches;
}

TEST(GroupWall, NoGroupReachesAroundTheWall) {
  const auto breaches = breachesByGroup();
  ASSERT_FALSE(breaches.empty()) << "no feature group found under " << ORVANE_SOURCE_DIR;
  for (const auto& [group, found] : breaches) {
    if (kStillBehindTheWall.contains(group)) continue;
    for (const std::string& breach : found) ADD_FAILURE() << breach;
  }
}

TEST(GroupWall, TheListOfGroupsNotYetWalledIsCurrent) {
  const auto breaches = breachesByGroup();
  for (const std::string& group : kStillBehindTheWall) {
    const auto found = breaches.find(group);
    EXPECT_TRUE(found != breaches.end() && !found->second.empty())
        << group << " is walled now: take it off the list of groups not yet walled";
  }
}

// The game object lives in the game/ root alone: no folder under game/, core folder or group, includes its header or
// defines its members.
TEST(GroupWall, OnlyTheRootHoldsTheGameObject) {
  const fs::path gameFolder = fs::path(ORVANE_SOURCE_DIR) / "game";
  static const std::regex includesGame(R"re(^\s*#\s*include\s*"game/game\.h")re");
  static const std::regex definesGameMember(R"(\bGame::)");
  std::size_t folders = 0;
  for (const fs::directory_entry& folder : fs::directory_iterator(gameFolder)) {
    if (!folder.is_directory()) continue;
    ++folders;
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(folder.path())) {
      const std::string extension = file.path().extension().string();
      if (!file.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
      std::ifstream in(file.path());
      std::string line;
      const std::string where = fs::relative(file.path(), ORVANE_SOURCE_DIR).string();
      while (std::getline(in, line)) {
        if (line.find_first_not_of(' ') != std::string::npos &&
            line.substr(line.find_first_not_of(' ')).starts_with("//")) {
          continue;
        }
        // The patterns are tried only on the lines that hold their words.
        if (line.find("game/game.h") != std::string::npos && std::regex_search(line, includesGame))
          ADD_FAILURE() << where << " includes the game object's header";
        if (line.find("Game::") != std::string::npos && std::regex_search(line, definesGameMember))
          ADD_FAILURE() << where << " names a member of the game object";
      }
    }
  }
  EXPECT_GT(folders, kCoreFolders.size()) << "no folder found under " << gameFolder;
}

}  // namespace
}  // namespace yorl
