// Writing the running game as one save and reading it back: refusals in their order, limits, formats, names.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "core/localized_text.h"
#include "game/events/events_feature.h"
#include "game/events/partner_contest.h"
#include "game/links/battle_links.h"
#include "game/naming/name_entry.h"
#include "game/tower/tower_feature.h"
#include "game/tower/tower_run.h"
#include "running_save_game.h"
#include "save_test_support.h"
#include "saves/save10_document.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

using test::errorOf;

// The refusal as the German player hears it, or "" when the error carries no catalog text.
std::string germanRefusal(const std::function<void()>& call) {
  // The handlers are tried in order, so an error that carries catalog text is rendered in German
  // even if it is also a standard exception. An exception of neither kind passes through to the
  // test.
  try {
    call();
  } catch (const LocalizedErrorInfo& error) {
    return error.text.render(test::shippedCatalogs().fixedLanguage("de"));
  } catch (const std::exception&) {
    return "";
  }
  // Reached when the call returned normally. It differs from the empty string above, so a save
  // that wrongly succeeds and a refusal without catalog text fail with different output.
  return "no error";
}

// A group plugged in with one line whose running activity refuses saving, with its own words or without any.
class RegattaGroup final : public Feature {
 public:
  explicit RegattaGroup(bool ownWords) : ownWords_(ownWords) {}
  std::span<const MenuIdPattern> menuIds() const override { return {}; }
  bool choose(const std::string&, int) override { return false; }
  Activity activity() const override {
    // The group counts as running from the moment it is added, because no state here turns the
    // activity off. It forbids saving and leaves saveRefusal at its default unless the group has
    // its own words.
    Activity running{.holdsPlayer = true, .maySave = false};
    // A key and its English sentence. The table expects this same English sentence from the German
    // rendering too, whereas the group without words gets the general battle or dialogue refusal
    // in both languages.
    if (ownWords_) running.saveRefusal = {"regatta.save_refused", "Finish the regatta before saving."};
    return running;
  }

 private:
  bool ownWords_;
};

// One row of the refusal table: arrange puts a new game into a state that can't be saved, and both
// texts are compared exactly. The name is printed when a check fails.
struct WriteRefusalCase {
  const char* name;
  std::function<void(test::PlayedGame&)> arrange;
  const char* message;
  // The German catalog keeps the German words these refusals always had, naming the tower by its one name.
  const char* german;
};

// A row that arranges two obstacles at once pins which one is reported, so reordering the checks
// in the writer breaks it even though saving is still refused.
const WriteRefusalCase kWriteRefusals[] = {
    {"name entry open", [](test::PlayedGame& game) { game.feature<NameEntryFeature>().kind = 1; },
     "Finish choosing your name first.", "Schließe zuerst die Namenswahl ab."},
    // The name entry comes before every later refusal.
    {"name entry before a battle",
     [](test::PlayedGame& game) {
       // The row before uses kind 1 and this one kind 2; both must count as an open name entry.
       game.feature<NameEntryFeature>().kind = 2;
       // A battle alone gives the battle or dialogue message, so this row passes only if the name
       // entry is checked first.
       game.battle.running = true;
     },
     "Finish choosing your name first.", "Schließe zuerst die Namenswahl ab."},
    {"partner contest", [](test::PlayedGame& game) { game.feature<EventsFeature>().partnerContest().round = 0; },
     "Please finish the partner contest first.", "Bitte erst den Partnerwettbewerb abschließen."},
    {"partner contest before the start menu",
     [](test::PlayedGame& game) {
       // The row before sets round 0 and is refused as well, so zero already means a running
       // contest and not an idle one.
       game.feature<EventsFeature>().partnerContest().round = 1;
       game.screen().atStartScreen = true;
     },
     "Please finish the partner contest first.", "Bitte erst den Partnerwettbewerb abschließen."},
    {"start menu", [](test::PlayedGame& game) { game.screen().atStartScreen = true; },
     "Please load or start a game first.", "Bitte zuerst ein Spiel laden oder beginnen."},
    {"tower series",
     [](test::PlayedGame& game) {
       // The battle set next would be refused with its general message. The tower's own message
       // must win, since it tells the player where the original team is returned.
       game.findFeature<TowerFeature>()->run().active = true;
       game.battle.running = true;
     },
     "Please finish the Vodara Zozuv series before saving. The original team is returned at the reception.",
     "Bitte die Vodara-Zozuv-Serie vor dem Speichern beenden. Das ursprüngliche Team wird am Empfang "
     "zurückgegeben."},
    {"a plugged-in group's activity",
     [](test::PlayedGame& game) { test::addFeature(game.whole(), std::make_unique<RegattaGroup>(true)); },
     "Finish the regatta before saving.", "Finish the regatta before saving."},
    {"an activity without words of its own",
     [](test::PlayedGame& game) { test::addFeature(game.whole(), std::make_unique<RegattaGroup>(false)); },
     "Please finish the battle or dialogue before saving.", "Bitte den Kampf oder Dialog vor dem Speichern beenden."},
    {"battle", [](test::PlayedGame& game) { game.battle.running = true; },
     "Please finish the battle or dialogue before saving.", "Bitte den Kampf oder Dialog vor dem Speichern beenden."},
    {"dialogue", [](test::PlayedGame& game) { game.outputQueue().setWaiting(true); },
     "Please finish the battle or dialogue before saving.", "Bitte den Kampf oder Dialog vor dem Speichern beenden."},
    {"queued step", [](test::PlayedGame& game) { game.outputQueue().queueStep([] {}); },
     "Please finish the battle or dialogue before saving.", "Bitte den Kampf oder Dialog vor dem Speichern beenden."},
    {"200001 progress flags",
     [](test::PlayedGame& game) {
       // Counting starts at the flags a new game already has, so the total is exactly one above
       // the limit. With 3 flags present, f3 to f200000 add 199998 and make 200001.
       for (int n = game.state.flags.size(); n < 200001; ++n) game.state.flags.insert("f" + std::to_string(n));
     },
     "Too many progress entries to save.", "Zu viele Fortschrittseinträge zum Speichern."},
    {"10001 defeated trainers",
     [](test::PlayedGame& game) {
       for (int n = 0; n < 10001; ++n) game.state.defeated.insert("t" + std::to_string(n));
     },
     "Too many progress entries to save.", "Zu viele Fortschrittseinträge zum Speichern."},
    {"party of 7",
     [](test::PlayedGame& game) {
       // Adds six, numbered 2 to 7, to the one member the party already has: 1 + 6 = 7, one more
       // than the six that LimitsThemselvesAreWritten saves.
       for (int n = 2; n <= 7; ++n) game.state.party.push_back(test::sampleZevuduz(n));
     },
     "The collection exceeds the save limit. The previous save is kept.",
     "Die Sammlung überschreitet die Speichergrenze. Der bisherige Spielstand bleibt erhalten."},
    {"three in the Day Care",
     [](test::PlayedGame& game) {
       // Numbers 2 to 4 make three, one more than the two that the limits test saves. The nursery
       // row below does the same with two against one.
       for (int n = 2; n <= 4; ++n) game.state.daycare.push_back(test::sampleZevuduz(n));
     },
     "The collection exceeds the save limit. The previous save is kept.",
     "Die Sammlung überschreitet die Speichergrenze. Der bisherige Spielstand bleibt erhalten."},
    {"two in the nursery",
     [](test::PlayedGame& game) {
       for (int n = 2; n <= 3; ++n) game.state.nursery.push_back(test::sampleZevuduz(n));
     },
     "The collection exceeds the save limit. The previous save is kept.",
     "Die Sammlung überschreitet die Speichergrenze. Der bisherige Spielstand bleibt erhalten."},
    {"10001 bag entries",
     [](test::PlayedGame& game) {
       // The keys i0 to i10000 are 10001 different entries with an amount of 1 each, so it is the
       // number of entries that is too large and not an amount.
       for (int n = 0; n < 10001; ++n) game.state.inventory["i" + std::to_string(n)] = 1;
     },
     "The collection exceeds the save limit. The previous save is kept.",
     "Die Sammlung überschreitet die Speichergrenze. Der bisherige Spielstand bleibt erhalten."},
};

TEST(GameSaveStream, RefusesUnsaveableMomentsInOrderAndWritesNothing) {
  for (const WriteRefusalCase& refusal : kWriteRefusals) {
    // A new game for each row keeps one row's obstacle from leaking into the next.
    test::RunningSaveGame saving;
    refusal.arrange(saving.played());
    std::ostringstream out;
    EXPECT_EQ(errorOf([&] { test::writeSave(saving.game(), out); }), refusal.message) << refusal.name;
    // The second attempt runs on the same unsaveable game, so it also shows that a refused save
    // leaves the obstacle in place and is refused again.
    EXPECT_EQ(germanRefusal([&] { test::writeSave(saving.game(), out); }), refusal.german) << refusal.name;
    // Both attempts share this stream. It must still be empty, so the checks have to finish before
    // the first byte, even of a header, is written.
    EXPECT_TRUE(out.str().empty()) << refusal.name;
  }
}

// These refusals come from the content of the progress flags and not from what the game is doing.
// The expected texts are German although errorOf is used, and a broken flag must also stop the
// save before any output.
TEST(GameSaveStream, ConsistencyChecksRunInTheirOrder) {
  const struct {
    const char* name;
    std::set<std::string> flags;
    const char* message;
  } cases[] = {
      {"a broken destination", {"waypoint:1:9:746f776e:54"}, "Ungültige Zielmarkierung."},
      {"a small Glyphet letter", {"glyphet:caught:a"}, "Ungültiges Glyphet-Zeichen"},
      // Destinations are checked before the collection tags.
      {"both", {"waypoint:1:9:746f776e:54", "glyphet:caught:a"}, "Ungültige Zielmarkierung."},
  };
  for (const auto& c : cases) {
    test::RunningSaveGame saving;
    // The flags are a sorted set, so in the last case the glyphet entry lies before the waypoint
    // entry. A single pass over the flags would report the letter first; the expected message
    // needs the destination check to run as its own earlier step.
    saving.played().state.flags.insert(c.flags.begin(), c.flags.end());
    std::ostringstream out;
    EXPECT_EQ(errorOf([&] { test::writeSave(saving.game(), out); }), c.message) << c.name;
    EXPECT_TRUE(out.str().empty()) << c.name;
  }
}

// The counterpart to the refusal table: flags, party, Day Care and nursery are filled to one below
// the refused counts, and storage to 10000, all in one save. A check that compares with "at least"
// instead of "more than" fails here.
TEST(GameSaveStream, LimitsThemselvesAreWritten) {
  test::RunningSaveGame saving(false);
  State& state = saving.played().state;
  for (int n = state.flags.size(); n < 200000; ++n) state.flags.insert("f" + std::to_string(n));
  // The number ranges 2 to 6, 100 to 101, 200 and 1000 to 10999 don't overlap, so no two of the
  // added samples share a number.
  for (int n = 2; n <= 6; ++n) state.party.push_back(test::sampleZevuduz(n));
  for (int n = 0; n < 2; ++n) state.daycare.push_back(test::sampleZevuduz(100 + n));
  state.nursery.push_back(test::sampleZevuduz(200));
  for (int n = 0; n < 10000; ++n) state.storage.push_back(test::sampleZevuduz(1000 + n));
  std::ostringstream out;
  EXPECT_EQ(errorOf([&] { test::writeSave(saving.game(), out); }), "no error");
  EXPECT_TRUE(out.str().starts_with("YORL_SAVE 9"));
}

TEST(GameSaveStream, FormatFollowsTheGamesServicesAndReadsBack) {
  // The default game writes the JSON document; passing false, as further down, selects the text
  // format.
  test::RunningSaveGame save10;
  save10.played().state.money = 777;
  const std::string document = save10.bytes();
  EXPECT_EQ(document.front(), '{');
  // Reading goes into a second game, so the 777 must come from the document and not from the game
  // that wrote it.
  test::RunningSaveGame reader;
  std::istringstream in(document);
  EXPECT_EQ(test::readSave(reader.game(), in), 0);
  EXPECT_EQ(reader.played().state.money, 777);

  test::RunningSaveGame text(false);
  text.played().state.money = 555;
  const std::string legacy = text.bytes();
  EXPECT_TRUE(legacy.starts_with("YORL_SAVE 9"));
  test::RunningSaveGame textReader(false);
  std::istringstream legacyIn(legacy);
  test::readSave(textReader.game(), legacyIn);
  EXPECT_EQ(textReader.played().state.money, 555);
  // A text game given a JSON document fails in the text reader and keeps its state.
  std::istringstream jsonIn(document);
  EXPECT_EQ(errorOf([&] { test::readSave(textReader.game(), jsonIn); }),
            "Nicht unterstützte Spielstandversion. Lesbar ist Version 9.");
  // The refused document holds 777 and this game already loaded 555, so a reader that changed the
  // state before checking the version would show up here.
  EXPECT_EQ(textReader.played().state.money, 555);
}

TEST(GameSaveStream, DocumentInputStopsPast16MiB) {
  test::RunningSaveGame saving;
  // 16777216 is 16 * 1024 * 1024, the largest input that may still reach the parser.
  std::string limit(16777216, ' ');
  std::istringstream atLimit(limit);
  // Blanks are no valid document, so reading may well fail here, but not with the size refusal.
  // One more blank below makes 16777217 bytes and must give exactly that refusal.
  EXPECT_NE(errorOf([&] { test::readSave(saving.game(), atLimit); }), "Save exceeds input limit");
  limit.push_back(' ');
  std::istringstream over(limit);
  EXPECT_EQ(errorOf([&] { test::readSave(saving.game(), over); }), "Save exceeds input limit");
}

TEST(GameSaveStream, FilesAreWrittenAndAMissingOneCannotBeOpened) {
  const test::TempFolder folder;
  test::RunningSaveGame saving;
  saving.played().state.money = 4321;
  test::writeSaveFile(saving.game(), folder.path("game.yorl"));
  test::RunningSaveGame reader;
  test::readSaveFromFile(reader.game(), folder.path("game.yorl"));
  EXPECT_EQ(reader.played().state.money, 4321);
  EXPECT_EQ(errorOf([&] { test::readSaveFromFile(reader.game(), folder.path("missing.yorl")); }),
            "The save could not be opened.");
  // The test never creates no-folder, so opening the file fails: the writer reports this and does
  // not create parent folders.
  EXPECT_EQ(errorOf([&] { test::writeSaveFile(saving.game(), folder.path("no-folder/game.yorl")); }),
            "Save could not be opened");
}

TEST(GameSaveStream, NamesAreCheckedBeforeTheyAreKept) {
  test::RunningSaveGame saving;
  test::setSaveName(saving.game(), "");
  // An empty save name is accepted and kept as a present but empty value, which differs from
  // having no save name at all.
  EXPECT_EQ(saving.played().state.saveName, std::optional<std::string>(""));
  test::setPlayerName(saving.game(), "Mira");
  EXPECT_EQ(saving.played().state.playerName, "Mira");
  // Three blanks are within 1 to 24 by length but contain nothing visible, so counting characters
  // alone would let them pass.
  EXPECT_EQ(errorOf([&] { test::setPlayerName(saving.game(), "   "); }),
            "Please enter a name with 1 to 24 visible characters.");
  // The earlier name must survive the refusal, so the check has to come before the assignment.
  EXPECT_EQ(saving.played().state.playerName, "Mira");
}

}  // namespace
}  // namespace yorl
