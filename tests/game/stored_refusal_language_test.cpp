// Refusals of the game's stored records reach the player in the player's language: an English player hears the
// English text, a German player the German one, while what() keeps the fixed German message.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "core/localization.h"
#include "core/localized_text.h"
#include "game/base/state.h"
#include "game/league/hall_of_fame.h"
#include "game/league/league_rules.h"
#include "game/records/album_snapshot.h"
#include "game/shipped_world.h"
#include "game/world/waypoints.h"

namespace yorl {
namespace {

// Provokes one refusal per table row and checks its wording three times: rendered in English,
// rendered in German, and as what(). The rows call the functions that read or validate stored
// flags, record a winning team or check a destination name. exceptionText turns the caught
// exception into a LocalizedText, which is then rendered with the catalogs that
// storedRefusalCatalogs loads from the data directory.
const Localization& storedRefusalCatalogs() {
  // A function-local static is set up on the first call only, so the catalogs are read from disk
  // once and shared by the whole table.
  static const Localization loaded = [] {
    Localization localization;
    localization.loadCatalogs(std::filesystem::path(ORVANE_DATA_DIR) / "locales");
    return localization;
  }();
  return loaded;
}

// Lets a lambda in the table pass a State that differs from a new one only in its flags.
State stateWithRefusedFlags(std::set<std::string> flags) {
  State state;
  state.flags = std::move(flags);
  return state;
}

TEST(StoredRecordRefusals, EachIsHeardInThePlayersLanguage) {
  // A null fixed text means that what() must equal the German text; a row sets it only where the
  // two differ. The 49-character name is one over the limit of 48, the smallest length that must
  // be refused.
  const struct {
    const char* label;
    std::function<void()> call;
    const char* english;
    const char* german;
    // what() where the fixed message has other words than the German text the player hears.
    const char* fixed = nullptr;
  } cases[] = {
      {"cheese feeding entry cut short",
       [] { (void)stateWithRefusedFlags({"cheese:day:2024022:1"}).latestCheeseDay(); }, "Invalid cheese feeding entry",
       "Ungültiger Käsefütterungseintrag"},
      {"approach path to an unknown room",
       [] { validateApproachPaths(test::shippedWorld(), stateWithRefusedFlags({"approach:nowhere>elsewhere"})); },
       "Unknown saved approach path.", "Unbekannter gespeicherter Annäherungsweg."},
      {"approach path without an arrow",
       [] { validateApproachPaths(test::shippedWorld(), stateWithRefusedFlags({"approach:nowhere"})); },
       "Invalid saved approach path.", "Ungültiger gespeicherter Annäherungsweg."},
      {"Hall of Fame entry of another version",
       [] { (void)readHallOfFame(stateWithRefusedFlags({"hall:v2:1 \"\" 1 25 5 \"\" 0"})); },
       "Invalid Hall of Fame entry.", "Ungültiger Ruhmeshalleneintrag."},
      {"winning team without members", [] { (void)recordHallOfFameTeam(State(), "20240513"); },
       "The winning team cannot be recorded.", "Das Siegerteam kann nicht eingetragen werden."},
      {"League challenge on the forecourt",
       [] {
         // The active flag alone is not the error here: it is the combination with the map
         // "league" that gets refused.
         State state = stateWithRefusedFlags({"league:active"});
         state.map = "league";
         validateLeagueProgress(state);
       },
       "Invalid location of a League challenge in progress.",
       "Ungültiger Standort einer laufenden Liga-Herausforderung.", "Ungültiger Standort einer laufenden Ligaserie."},
      {"destination name of 49 characters", [] { checkWaypointName(std::string(49, 'a')); },
       "The destination name must have at most 48 characters.", "Der Zielname darf höchstens 48 Zeichen haben.",
       "Der Zielname muss höchstens 48 Zeichen haben."},
      {"destination name with a tab", [] { checkWaypointName("Tab\there"); },
       "The destination name contains control characters.", "Der Zielname enthält Steuerzeichen."},
      {"album snapshot of another version", [] { (void)readAlbumSnapshots(stateWithRefusedFlags({"memory:v2:"})); },
       "Invalid album snapshot", "Ungültiger Album-Schnappschuss"},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.label << ": no refusal";
    } catch (const std::exception& error) {
      // The handler accepts any std::exception, because the row is judged by its texts and not by
      // the exception's type.
      const LocalizedText text = exceptionText(error);
      EXPECT_EQ(text.render(storedRefusalCatalogs().fixedLanguage("en")), c.english) << c.label;
      EXPECT_EQ(text.render(storedRefusalCatalogs().fixedLanguage("de")), c.german) << c.label;
      EXPECT_STREQ(error.what(), c.fixed != nullptr ? c.fixed : c.german) << c.label;
    }
  }
}

}  // namespace
}  // namespace yorl
