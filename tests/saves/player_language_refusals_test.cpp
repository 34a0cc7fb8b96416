// Refusals of stored data reach the player in the player's language: an English player hears the English text,
// a German player the German one, while what() keeps the fixed German message callers and logs rely on.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "saves/field_fixture.h"
#include "saves/legacy_fixture.h"
#include "saves/legacy_metadata.h"
#include "saves/legacy_save.h"
#include "saves/save_test_support.h"
#include "saves/state_checks.h"
#include "saves/zevuduz_checks.h"

namespace yorl {
namespace {

struct RefusalHeard {
  std::string english;
  std::string german;
  std::string what;
};

RefusalHeard refusalHeardFrom(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& error) {
    const LocalizedText text = exceptionText(error);
    return {text.render(test::shippedCatalogs().fixedLanguage("en")),
            text.render(test::shippedCatalogs().fixedLanguage("de")), error.what()};
  }
  return {};
}

TEST(SavedDataRefusals, EachIsHeardInThePlayersLanguage) {
  const struct {
    const char* label;
    std::function<void()> call;
    const char* english;
    const char* german;
  } cases[] = {
      {"save of another generation",
       [] {
         std::istringstream in("YORL_SAVE 10\n");
         (void)readLegacySave(test::saveDatabase(), in);
       },
       "Unsupported save version. Version 9 can be read.",
       "Nicht unterstützte Spielstandversion. Lesbar ist Version 9."},
      {"save name flag written",
       [] {
         State state = test::legacyState();
         state.flags.insert("metadata:save-name:x");
         std::ostringstream out;
         writeLegacySave(test::saveDatabase(), state, out);
       },
       "Invalid save metadata.", "Ungültige Spielstand-Metadaten."},
      {"unquoted two-letter trainer",
       [] {
         State state;
         state.party = {test::sampleZevuduz(1), test::sampleZevuduz(2)};
         state.flags = {"metadata:original-trainer:0 1 Al"};
         readLegacyZevuduzMetadata(state);
       },
       "Invalid original trainer metadata.", "Ungültige Originaltrainer-Metadaten."},
      {"calculated training",
       [] {
         State state;
         state.flags = {"metadata:calculated-training:0"};
         readLearningMetadata(state, test::saveDatabase());
       },
       "Unsupported training metadata.", "Nicht unterstützte Trainingsmetadaten."},
      {"unknown move waiting to be learned",
       [] {
         Zevuduz zevuduz = test::sampleZevuduz(1);
         zevuduz.pendingMove = "growl";
         zevuduz.pendingMoves = {"no_such_move"};
         validateLearningMetadata(test::saveDatabase(), zevuduz);
       },
       "Invalid learning metadata.", "Ungültige Lernmetadaten."},
      {"only a companion",
       [] {
         State state = test::fieldState();
         state.map = "town";
         state.flags = {"watertrip:v1:companion:25:Ness"};
         validateWaterTrip(state, test::fieldDatabase(), WaterTripCheckMode::full);
       },
       "Incomplete water trip state.", "Unvollständiger Wasserreise-Stand."},
      {"surf without the travel aid",
       [] {
         State state = test::fieldState();
         state.map = "lake";
         state.flags = {"watertrip:v1:surf"};
         validateWaterTrip(state, test::fieldDatabase(), WaterTripCheckMode::full);
       },
       "Water trip without an acquired travel aid.", "Wasserreise ohne erworbene Reisehilfe."},
      {"on the water without a trip",
       [] {
         State state = test::fieldState();
         state.map = "lake";
         validateWaterTrip(state, test::fieldDatabase(), WaterTripCheckMode::full);
       },
       "Position on water without a valid crossing.", "Wasserposition ohne gültige Überfahrt."},
      {"small Glyphet letter",
       [] {
         State state;
         state.flags = {"glyphet:caught:a"};
         validateFestivalAndGlyphetTags(state);
       },
       "Invalid Glyphet letter", "Ungültiges Glyphet-Zeichen"},
      {"care date of 29 February 2023",
       [] {
         State state;
         state.flags = {"festival:zevuduz_care:20230229"};
         validateFestivalAndGlyphetTags(state);
       },
       "Invalid care date", "Ungültiges Pflegedatum"},
  };
  for (const auto& c : cases) {
    const RefusalHeard heard = refusalHeardFrom(c.call);
    EXPECT_EQ(heard.english, c.english) << c.label;
    EXPECT_EQ(heard.german, c.german) << c.label;
    EXPECT_EQ(heard.what, c.german) << c.label;
  }
}

}  // namespace
}  // namespace yorl
