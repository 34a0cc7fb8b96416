// Saves made before a content update that removed, renamed or narrowed the saved room still load, in the JSON
// document and in the text save: the player stands at the fallback rest stop, else at home 3/2, and keeps the rest.
// Each case writes a save with the earlier content, reads it with the updated content and checks the position,
// the money and the party; the stored bytes also pass the check the shell makes before loading a slot.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "field_fixture.h"
#include "game/played_harness.h"
#include "migration_fixture.h"
#include "running_save_game.h"
#include "save_fixture.h"
#include "saves/save10_document.h"
#include "saves/save_validation.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

// The small save world with a cove and a clinic whose healer makes it a rest stop; every room has its name.
Database contentBefore() {
  Database built;
  test::fillSaveDatabase(built);
  built.maps["cove"] = test::fieldRoom("cove", 10, 8, "town");
  Map clinic = test::fieldRoom("clinic", 6, 4, "town");
  test::addHealer(clinic);
  built.maps["clinic"] = clinic;
  test::Messages english = test::englishMessages();
  for (const char* room : {"road", "cove", "clinic", "bay"}) {
    english[std::string("world.room.") + room + ".name"] = room;
  }
  built.localization = test::catalogLocalization(english, test::germanMessages());
  return built;
}

// A room and a column and row in it.
struct Spot {
  std::string room;
  std::int32_t x;
  std::int32_t y;
};

struct UpdateCase {
  const char* label;
  Spot saved;
  std::set<std::string> flags;
  Spot loaded;
  std::function<void(Database&)> update;
};

void removeCove(Database& content) { content.maps.erase("cove"); }

const UpdateCase kUpdateCases[] = {
    {"saved room removed", {"cove", 7, 6}, {}, {"home", 3, 2}, removeCove},
    {"saved room renamed",
     {"cove", 7, 6},
     {},
     {"home", 3, 2},
     [](Database& content) {
       removeCove(content);
       content.maps["bay"] = test::fieldRoom("bay", 10, 8, "town");
     }},
    {"column outside the narrowed room",
     {"road", 12, 1},
     {},
     {"home", 3, 2},
     [](Database& content) { content.maps["road"].width = 6; }},
    {"row outside the narrowed room",
     {"road", 4, 3},
     {},
     {"home", 3, 2},
     [](Database& content) { content.maps["road"].height = 3; }},
    {"removed room, rest stop elsewhere",
     {"cove", 7, 6},
     {"rest:clinic", "visited:clinic"},
     {"clinic", 3, 2},
     removeCove},
    {"room kept as it was", {"road", 12, 3}, {}, {"road", 12, 3}, [](Database&) {}},
};

// A game on the given content: with the JSON save services, or writing and reading the text save.
struct ContentGame {
  test::ScriptedRandom random;
  std::unique_ptr<test::HeldGame> game;

  ContentGame(const Database& database, bool save10) {
    random.values = {0x1234, 0xABCD};
    GameServices services;
    if (save10) services = test::fakeSave10Services("Europe/Berlin");
    game = std::make_unique<test::HeldGame>(
        database, random, nullptr, nullptr, [] { return std::int64_t{1700000000}; }, std::move(services));
    game->newGame();
    game->takeOutputs();
  }
};

enum class SaveForm { document, text, textConvertedAtSlotLoad };

struct FormCase {
  const char* label;
  SaveForm form;
};

const FormCase kForms[] = {
    {"JSON document", SaveForm::document},
    {"text save", SaveForm::text},
    {"text save converted when its slot loads", SaveForm::textConvertedAtSlotLoad},
};

TEST(ContentUpdateLoad, ASaveWhoseRoomChangedLoadsAtTheRestoredPosition) {
  const Database before = contentBefore();
  for (const UpdateCase& update : kUpdateCases) {
    Database after = contentBefore();
    update.update(after);
    for (const FormCase& form : kForms) {
      const std::string context = std::string(update.label) + ", " + form.label;
      ContentGame writer(before, form.form == SaveForm::document);
      State& saved = writer.game->state;
      saved.map = update.saved.room;
      saved.x = update.saved.x;
      saved.y = update.saved.y;
      saved.flags.insert(update.flags.begin(), update.flags.end());
      saved.money = 777;
      saved.party.push_back(test::sampleZevuduz(1));
      std::ostringstream out;
      test::writeSave(writer.game->whole(), out);
      std::string bytes = out.str();

      EXPECT_NO_THROW(validateSaveBytes(bytes, after)) << context;
      if (form.form == SaveForm::textConvertedAtSlotLoad) {
        const test::TempFolder folder;
        const auto slot = folder.write("save.yorl", bytes);
        bytes = loadSlotSave(slot, after, {true, bytes}, test::kMigrationZone, "orvane", 31, {}).bytes;
      }
      ContentGame reader(after, form.form != SaveForm::text);
      std::istringstream in(bytes);
      ASSERT_NO_THROW(test::readSave(reader.game->whole(), in)) << context;
      const State& loaded = reader.game->state;
      EXPECT_EQ(loaded.map, update.loaded.room) << context;
      EXPECT_EQ(loaded.x, update.loaded.x) << context;
      EXPECT_EQ(loaded.y, update.loaded.y) << context;
      EXPECT_EQ(loaded.money, 777) << context;
      ASSERT_EQ(loaded.party.size(), 1u) << context;
      EXPECT_EQ(loaded.party[0].species, 25) << context;
    }
  }
}

// The repair only moves what the content no longer holds: an empty room or a negative coordinate is damage.
TEST(ContentUpdateLoad, ADamagedPositionInTheDocumentIsStillRefused) {
  const Database content = contentBefore();
  for (const auto& [room, x, y] : {std::tuple{"", 3, 2}, std::tuple{"road", -1, 2}, std::tuple{"road", 3, -1}}) {
    nlohmann::json document = nlohmann::json::parse(writeSave10Document(content, test::newGameState(), "orvane", 31));
    auto& journey = document["sections"]["journey"]["data"];
    journey["map"] = room;
    journey["x"] = x;
    journey["y"] = y;
    EXPECT_EQ(test::errorOf([&] { readSave10Document(content, document.dump()); }), "Invalid saved position")
        << room << ' ' << x << ' ' << y;
  }
}

}  // namespace
}  // namespace yorl
