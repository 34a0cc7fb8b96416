// Slot labels, progress previews and summaries, display names and the listing of the five slots with captions.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/database.h"
#include "save_test_support.h"
#include "saves/slot_labels.h"
#include "saves/slot_listing.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

using test::jsonSave;
using test::textSave;
using test::thrownText;

// Two rooms whose characters award the river badge (twice) and the stone badge.
Database badgeWorld() {
  // The rooms are stored under their ids, the names that the map entry of a save refers to. River
  // sits in both rooms, so counting awarding actors instead of distinct badges would give one too
  // many.
  Database database;
  Map& fork = database.maps["fork"];
  fork.id = "fork";
  fork.actors.resize(2);
  fork.actors[0].badge = "river";
  fork.actors[1].badge = "stone";
  Map& grotto = database.maps["echo_grotto"];
  grotto.id = "echo_grotto";
  grotto.actors.resize(1);
  grotto.actors[0].badge = "river";
  return database;
}

// The slot number passed in counts from zero and the text from one: slot 1 reads "Save slot 2".
TEST(SlotEntryText, StatesInTheirOrder) {
  const Localization& en = test::shippedCatalogs();
  // The parts come as name, progress, availability and current mark, and an empty name or summary
  // drops out. Occupied wins when backupsOnly is set too, as in the first case. With known false
  // the text says "progress unreadable", followed by "occupied" or, for a slot not known to be
  // occupied, "availability unknown".
  const struct {
    int slot;
    const char* name;
    bool occupied, backupsOnly;
    const char* summary;
    bool known, current;
    const char* text;
  } cases[] = {
      {1, "Alpha", true, true, "Path Fork, 2 Badges", true, true,
       "Save slot 2: Alpha, Path Fork, 2 Badges, occupied, current"},
      {0, "", false, false, "", false, false, "Save slot 1, progress unreadable, availability unknown"},
      {4, "", false, true, "", true, false, "Save slot 5, backups only"},
      {2, "", false, false, "", true, false, "Save slot 3, empty"},
      {3, "", true, false, "", false, false, "Save slot 4, progress unreadable, occupied"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(saveSlotEntryText(en, c.slot, c.name, c.occupied, c.backupsOnly, c.summary, c.known, c.current), c.text);
  }
  EXPECT_EQ(thrownText([&] { saveSlotEntryText(en, 5, "", false, false, "", true, false); }), "Unknown save slot");
  // The literal is split before Alpha because a hex escape takes in all hex digits that follow it,
  // and the A would become part of \x9E.
  EXPECT_EQ(saveSlotEntryText(en.fixedLanguage("de"), 1, "Alpha", true, false, "", true, true),
            "Speicherplatz 2 \xE2\x80\x9E"
            "Alpha\xE2\x80\x9C, belegt, aktuell");
}

// Save bytes go through saveProgressPreview and its result through saveProgressSummary, for text
// and JSON saves alike.
TEST(ProgressSummary, RoomBadgesAndHallOfFame) {
  const Database database = badgeWorld();
  const Localization& en = test::shippedCatalogs();
  // The first save has four flags but counts two badges, so a flag is not a badge by itself. A
  // room the database lacks gives "Unknown location" instead of a refusal, and a defeated
  // trainer_champion adds the Hall of Fame.
  const struct {
    std::string bytes;
    const char* summary;
  } cases[] = {
      {textSave({R"("badge:river")", R"("badge_echo")", R"("badge:unknown")", R"("other")"}), "Path Fork, 2 Badges"},
      {textSave({R"("badge:stone")"}, {"trainer_champion"}), "Path Fork, 1 Badge, Hall of Fame"},
      {textSave({}, {}, "nowhere"), "Unknown location, 0 Badges"},
      {jsonSave("", R"("defeated":["trainer_champion"],"flags":["badge:river","badge:stone"],"map":"echo_grotto")"),
       "Echo Grotto, 2 Badges, Hall of Fame"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(saveProgressSummary(database, en, saveProgressPreview(database, c.bytes)), c.summary) << c.bytes;
  }
  // The same preview in another language changes the separator as well as the words.
  EXPECT_EQ(saveProgressSummary(database, en.fixedLanguage("de"), saveProgressPreview(database, cases[0].bytes)),
            "Weggabelung \xE2\x80\x93 2 Orden");
}

TEST(SlotListing, NamesBackupsPreviewsAndCaptions) {
  const test::TempFolder folder;
  const SaveSlots slots{folder.root()};
  const Database database = badgeWorld();
  // Slot 1: a named JSON save; slot 2: a text save without a name beside a slot-name.txt;
  // slot 3: only backups; slot 4: corrupt; slot 5: a JSON save without a name beside a slot-name.txt.
  folder.write("save.yorl", "\n " + jsonSave(R"("saveName":"Alpha")", R"("flags":["badge:river"],"map":"fork")"));
  folder.write("slots/slot-2/save.yorl", textSave({}));
  folder.write("slots/slot-2/slot-name.txt", "Beta\n");
  folder.write("slots/slot-3/backups/auto-20240305-140709-000042.yorl", textSave({}));
  folder.write("slots/slot-4/save.yorl", "YORL_SAVE 9 garbage");
  folder.write("slots/slot-4/backups/auto-20240305-140709-000042.yorl", textSave({}));
  folder.write("slots/slot-5/save.yorl", jsonSave("", ""));
  folder.write("slots/slot-5/slot-name.txt", "Ignored\n");

  // With a database the listing also previews the saves, which is what makes slots 4 and 5
  // unreadable below.
  const auto entries = listSaveSlots(slots, &database);
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[0].name, "Alpha");
  EXPECT_EQ(entries[1].name, "Beta");
  // The name file counts for the text save in slot 2 but not for a JSON save, even one without a
  // name.
  EXPECT_EQ(entries[4].name, "");
  EXPECT_FALSE(entries[2].occupied);
  EXPECT_TRUE(entries[2].hasBackups);
  EXPECT_FALSE(entries[3].readable);
  EXPECT_TRUE(entries[3].hasBackups);
  EXPECT_FALSE(entries[3].preview.has_value());
  EXPECT_FALSE(entries[4].readable);  // a JSON save without its journey cannot be previewed

  // The third argument is the current slot. Slot 4 has backups too, yet its caption says occupied,
  // because a save is there.
  const std::vector<std::string> captions = saveSlotCaptions(slots, test::shippedCatalogs(), 0, &database);
  EXPECT_EQ(captions, (std::vector<std::string>{
                          "Save slot 1: Alpha, Path Fork, 1 Badge, occupied, current",
                          "Save slot 2: Beta, Path Fork, 0 Badges, occupied",
                          "Save slot 3, backups only",
                          "Save slot 4, progress unreadable, occupied",
                          "Save slot 5, progress unreadable, occupied",
                      }));
  // Without a content database no save is previewed.
  const auto plain = listSaveSlots(slots, nullptr);
  EXPECT_FALSE(plain[0].preview.has_value());
  // The same garbage counts as readable here, since nothing tried to preview it.
  EXPECT_TRUE(plain[3].readable);
  // Slot 7 does not exist, so no caption is marked current.
  EXPECT_EQ(saveSlotCaptions(slots, test::shippedCatalogs(), 7, nullptr)[0], "Save slot 1: Alpha, occupied");

  // The label is the slot number and the name alone, without progress or availability; slot 3 has
  // no name and gives just its number.
  EXPECT_EQ(saveSlotLabel(slots, 1, test::shippedCatalogs()), "Save slot 2: Beta");
  EXPECT_EQ(saveSlotLabel(slots, 2, test::shippedCatalogs()), "Save slot 3");
  EXPECT_EQ(thrownText([&] { slotDisplayName(slots, 5); }), "Unknown save slot.");
}

}  // namespace
}  // namespace yorl
