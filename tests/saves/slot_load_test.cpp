// Loading a slot with one read: for every kind of slot the road gives the bytes, State, refusal and files that the
// separate steps it replaces (read, whole check, slot load, document read) give.
// Each case sets up the same slot twice, walks the old steps over one and the one-read road over the other, and
// compares the outcome, the State written back, and what the folder holds afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "migration_fixture.h"
#include "saves/save10_document.h"
#include "saves/save_fixture.h"
#include "saves/save_validation.h"
#include "saves/slot_load.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

// What one load leaves behind, all as text so that two roads compare with plain equality. After a
// refusal state stays empty and outcome holds the message.
struct Loaded {
  std::string outcome;
  std::string state;
  std::vector<std::string> files;
};

// Lists the regular files under root as "relative path=content", so names and bytes are compared
// together and the temporary folder's own path stays out.
std::vector<std::string> folderFiles(const std::filesystem::path& root) {
  std::vector<std::string> files;
  for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
    if (!item.is_regular_file()) continue;
    std::string name = std::filesystem::relative(item.path(), root).string();
    // Backups carry the time of their writing; only their kind and contents compare.
    if (name.find("before-save-") != std::string::npos) name = name.substr(0, name.find("before-save-") + 11);
    // A backup name is cut after the eleven characters of "before-save", so several such files in
    // one folder share a name and differ only by the bytes behind the equals sign.
    files.push_back(name + "=" + test::fileBytes(item.path()));
  }
  // Directory iteration has no fixed order, so without sorting equal folders could compare as
  // different.
  std::sort(files.begin(), files.end());
  return files;
}

// Runs one road over a fresh folder, so nothing the other road wrote can influence it.
Loaded loadWith(const std::function<std::pair<SaveFileVersion, State>(const std::filesystem::path&)>& road,
                const std::function<void(const std::filesystem::path&)>& prepare) {
  const test::TempFolder folder;
  const std::filesystem::path slot = saveSlotPath(SaveSlots{folder.root()}, 1);
  // The slot's folder must exist before prepare runs, because write() opens a stream and a stream
  // creates no folders.
  std::filesystem::create_directories(slot.parent_path());
  prepare(slot);
  Loaded loaded;
  try {
    auto [version, state] = road(slot);
    loaded.outcome = "loaded " + version.bytes;
    // State is compared through the document it writes. An error in this call also lands in the
    // catch below and turns "loaded" into "refused".
    loaded.state = writeSave10Document(test::saveDatabase(), state, "orvane", 31);
  } catch (const std::exception& error) {
    loaded.outcome = std::string("refused ") + error.what();
  }
  // Gathered after a refusal as well, so files that a failed load wrote or removed are compared
  // too.
  loaded.files = folderFiles(folder.root());
  return loaded;
}

// The reference road. The order decides which refusal comes first: read, whole check, slot load,
// document read.
std::pair<SaveFileVersion, State> separateSteps(const std::filesystem::path& slot) {
  const SaveFileVersion content = readSaveFileIfPresent(slot);
  // The result is dropped; the call is here for the error it may throw.
  readValidatedSave(slot, test::saveDatabase());
  SaveFileVersion loaded =
      loadSlotSave(slot, test::saveDatabase(), content, test::kMigrationZone, "orvane", 31, {}, nullptr);
  // Reads the bytes the slot load returned, not those first read, since an older text save comes
  // back converted.
  State state = readSave10Document(test::saveDatabase(), loaded.bytes);
  return {std::move(loaded), std::move(state)};
}

// The result of readSlotForLoad goes straight into loadReadSlot, which returns version and State
// together.
std::pair<SaveFileVersion, State> oneRead(const std::filesystem::path& slot) {
  SlotLoad load = loadReadSlot(slot, test::saveDatabase(), readSlotForLoad(slot, test::saveDatabase()),
                               test::kMigrationZone, "orvane", 31, {}, nullptr);
  return {std::move(load.version), std::move(load.state)};
}

// The test cuts and replaces the exact text of this name, so another name here needs new search
// strings and lengths there.
std::string namedDocument() {
  State state = test::newGameState();
  state.saveName = "Reise";
  state.party = {test::sampleZevuduz(1)};
  return writeSave10Document(test::saveDatabase(), state, "orvane", 31);
}

// Binary mode keeps line ends as given, and the stream closes at the end of the statement, before
// the road reads the file.
void write(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(SlotLoad, OneReadGivesWhatTheSeparateStepsGave) {
  const std::string document = namedDocument();
  // Starts with a comma because it goes in right before the closing brace ahead of worldRevision,
  // as the last member of that object.
  const std::string section = R"(,"zzz":{"data":{},"requires":{"read":[],"write":[]},"version":1})";
  std::string withUnknownSection = document;
  withUnknownSection.insert(withUnknownSection.find(R"(},"worldRevision")"), section);
  std::string unnamed = document;
  // 19 is the length of the text searched for, comma included; the next replacement covers 18
  // because it leaves the comma. If the text were not found, erase would throw and stop the test.
  unnamed.erase(unnamed.find(R"(,"saveName":"Reise")"), 19);
  std::string badName = document;
  badName.replace(badName.find(R"("saveName":"Reise")"), 18, R"("saveName":7)");
  const struct {
    const char* label;
    std::function<void(const std::filesystem::path&)> prepare;
  } cases[] = {{"a named Save10 document", [&](const auto& slot) { write(slot, document); }},
               {"an unnamed Save10 document", [&](const auto& slot) { write(slot, unnamed); }},
               {"an unnamed document beside a slot name file",
                [&](const auto& slot) {
                  write(slot, unnamed);
                  write(slot.parent_path() / "slot-name.txt", "Alt");
                }},
               {"a document with a name that is no string", [&](const auto& slot) { write(slot, badName); }},
               {"a document with a section this program does not know",
                [&](const auto& slot) { write(slot, withUnknownSection); }},
               {"an older text save", [](const auto& slot) { write(slot, test::sourceText()); }},
               {"an older text save with a slot name file",
                [](const auto& slot) {
                  write(slot, test::sourceText());
                  write(slot.parent_path() / "slot-name.txt", "Alt");
                }},
               {"a damaged document", [&](const auto& slot) { write(slot, document.substr(0, document.size() - 3)); }},
               {"invalid UTF-8", [](const auto& slot) { write(slot, "{\"a\":\"\xFF\"}"); }},
               {"an empty file", [](const auto& slot) { write(slot, ""); }},
               {"no file", [](const auto&) {}},
               {"a migration journal left behind", [&](const auto& slot) {
                  write(slot, document);
                  write(migrationJournalPath(slot), "{\"backup\":1}");
                }}};
  // The expected side is computed by the old steps, not written down, so a case needs only its
  // preparation.
  for (const auto& shape : cases) {
    SCOPED_TRACE(shape.label);
    const Loaded before = loadWith(separateSteps, shape.prepare);
    const Loaded after = loadWith(oneRead, shape.prepare);
    EXPECT_EQ(after.outcome, before.outcome);
    EXPECT_EQ(after.state, before.state);
    EXPECT_EQ(after.files, before.files);
  }
  // The cases reach loads as well as refusals after the whole check.
  EXPECT_EQ(loadWith(oneRead, cases[0].prepare).outcome, "loaded " + document);
  // Two fixed outcomes, since roads that refused everything alike would pass the comparison. Index
  // 4 is the unknown section, so a case added earlier in the table shifts it.
  EXPECT_EQ(loadWith(oneRead, cases[4].prepare).outcome, "refused Unsupported save metadata contract");
}

}  // namespace
}  // namespace yorl
