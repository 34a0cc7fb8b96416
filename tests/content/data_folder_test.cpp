// Loads the shipped data folder and reports what the loader allows but play would trip on.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/content_identity.h"
#include "content/database.h"
#include "content/table_files.h"
#include "core/localization.h"
#include "script/packages/package_records.h"
#include "script/packages/package_registry.h"
#include "tools/host_contract/host_contract.h"

#include "german_catalog_texts.h"

namespace yorl {
namespace {

// The build must define ORVANE_DATA_DIR as the folder's path. The path is set before main runs,
// and the helpers and tests below read it only from inside functions, so they do not depend on the
// order of static initialisation.
const std::filesystem::path kData = ORVANE_DATA_DIR;

// The fourth-generation abilities that have a name: the numbers 0 to 120 but 13 of them.
constexpr const char* kAbilityIdentifiers =
    "none stench speed_boost battle_armor sturdy damp limber sand_veil static volt_absorb water_absorb oblivious "
    "cloud_nine compound_eyes insomnia immunity flash_fire shield_dust own_tempo suction_cups intimidate shadow_tag "
    "rough_skin levitate effect_spore synchronize clear_body natural_cure lightning_rod serene_grace swift_swim "
    "chlorophyll illuminate trace huge_power poison_point inner_focus magma_armor water_veil magnet_pull soundproof "
    "rain_dish sand_stream pressure thick_fat early_bird flame_body run_away keen_eye hyper_cutter pickup hustle "
    "cute_charm sticky_hold shed_skin guts liquid_ooze overgrow blaze torrent swarm rock_head arena_trap "
    "vital_spirit white_smoke pure_power shell_armor tangled_feet motor_drive rivalry steadfast snow_cloak gluttony "
    "anger_point unburden heatproof simple dry_skin download iron_fist poison_heal adaptability skill_link "
    "hydration solar_power quick_feet sniper magic_guard no_guard stall technician leaf_guard klutz mold_breaker "
    "super_luck aftermath anticipation forewarn unaware tinted_lens filter scrappy storm_drain ice_body solid_rock "
    "snow_warning frisk reckless";

// The whole load of the shipped folder, once; any error of it is a fault of the data folder.
const Database& shippedDatabase() {
  // A function-local static is built on the first call and shared by the tests of one process. If
  // the load throws, the object does not count as built: the next call loads again and throws
  // again, so a broken folder makes each test that needs the database fail, not just the first.
  static const Database database = Database::load(kData);
  return database;
}

std::string joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& text : texts) {
    // The separator depends on whether anything has been written yet, so {"a", "b"} gives "a, b"
    // and an empty list gives an empty string. A leading empty text leaves no comma behind it.
    out += (out.empty() ? "" : ", ") + text;
  }
  return out;
}

// The two readers take a file name relative to the data folder. A table that is read in more than
// one test goes through the same reader each time; keep it so, or the tests would no longer look
// at the same rows. The rows come back by value and are not kept here.
Table table(const char* name) { return readPipeTable(kData / name); }
Table textTable(const char* name) { return readPipeTableWithText(kData / name); }

// Every shipped entry of one language, copied out once.
const Localization::Catalog& catalog(const std::string& language) {
  // Callers may hold the returned reference for as long as they like: inserting another language
  // into a std::map does not move the catalogs already in it. The translation test relies on this
  // when it keeps the German catalog and then asks for the English one.
  static std::map<std::string, Localization::Catalog> copies;
  auto found = copies.find(language);
  if (found == copies.end()) {
    found = copies.emplace(language, shippedDatabase().localization.catalogs()->catalog(language)).first;
  }
  return found->second;
}

// The keys of the interface catalogs (the "game" domain, a file per group): the program's own code names
// them, not the tables (the shell's catalog test keeps them in step with the code).
std::set<std::string> interfaceKeys() {
  // The entries are chosen by their domain, not by the beginning of their key. A new domain whose
  // texts only the program's code names has to be added here, or the unused-key check reports all
  // its keys.
  std::set<std::string> keys;
  for (const auto& [key, entry] : catalog("en")) {
    // The quiz builder's texts are named by its code, which builds questions from the type chart and the species.
    if (entry.domain == "game" || entry.domain == "quiz") keys.insert(key);
  }
  return keys;
}

// The message keys of each catalog file of one language, by its path inside the language's folder.
std::map<std::string, std::set<std::string>> catalogFileKeys(const std::string& language) {
  // This reads the files themselves and not the loaded database, because a loaded catalog is one
  // map by message key and does not show how the texts are divided among files.
  const std::filesystem::path folder = kData / "locales" / language;
  std::map<std::string, std::set<std::string>> files;
  for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
    if (!item.is_regular_file() || item.path().extension() != ".json") continue;
    std::ifstream in(item.path(), std::ios::binary);
    // A malformed file throws here, and one without "messages" throws at the lookup below. Either
    // way the calling test fails instead of comparing a partial set.
    const nlohmann::json document = nlohmann::json::parse(in);
    // The entry is made before any key is added, so a file with no messages still counts as
    // present. The generic form writes the path with forward slashes, which keeps the names alike
    // on every platform.
    auto& keys = files[item.path().lexically_relative(folder).generic_string()];
    for (const auto& [key, entry] : document.at("messages").items()) keys.insert(key);
  }
  return files;
}

// The English source of a key, empty when the English catalog lacks it.
std::string english(const std::string& key) {
  // Both calls return the same stored catalog, so the iterator and the end belong to one map. The
  // empty result for a lacking key matters to the table text test, where a written text then
  // differs from it and is reported.
  const auto found = catalog("en").find(key);
  return found == catalog("en").end() ? std::string() : found->second.source;
}

TEST(DataFolder, LoadsWithoutErrors) {
  // A pointer is used because a reference would have to be bound inside the try block and could
  // not be used after it. FAIL leaves the test, so the pointer is set once the code below is
  // reached.
  const Database* loaded = nullptr;
  try {
    loaded = &shippedDatabase();
  } catch (const std::exception& error) {
    FAIL() << "The shipped data folder does not load: " << error.what();
  }
  const Database& database = *loaded;
  // The counts are exact: adding or removing a species or a move in the tables means changing the
  // number here as well.
  EXPECT_EQ(database.species.size(), 435U);
  EXPECT_EQ(database.moves.size(), 466U);
  EXPECT_FALSE(database.maps.empty());
  // Only the sizes are compared here, which shows a missing or surplus breeding record but not
  // which species it belongs to. The atlas line below does the same for rooms.
  EXPECT_EQ(database.breeding.size(), database.species.size());
  EXPECT_EQ(database.atlasRooms.size(), database.maps.size());
  EXPECT_EQ(database.waterConnectionKind("klang_shore", "klang_lake"), "embark");
  EXPECT_EQ(database.waterAccessRules.size(), 3U);
  EXPECT_EQ(database.legacyWaterShores.at("route1_pond"), "fork");
  // The folder did not change while it loaded: the content is named by what it was read from.
  EXPECT_EQ(database.contentIdentity, dataFolderDigest(kData));
  EXPECT_EQ(database.contentIdentity.size(), 64U);
}

// Rooms a new game cannot reach from its first room over exits, stairs, doors and train links.
TEST(DataFolder, EveryRoomIsReachableFromHome) {
  const Database& database = shippedDatabase();
  std::map<std::string, std::set<std::string>> links;
  for (const auto& [id, room] : database.maps) {
    for (const std::string& to : room.exits) {
      links[id].insert(to);
    }
    // A room without stairs adds an empty target here. That does no harm, since the search skips
    // empty names.
    links[id].insert(room.stairsUp);
    links[id].insert(room.stairsDown);
    for (const Portal& portal : room.portals) {
      links[id].insert(portal.target);
    }
  }
  for (const TableRow& row : table("transits.txt")) {
    // The link runs from the room in column 2 to the one in column 3 only. A line that goes both
    // ways needs a row for each direction to count both ways here.
    links[columnText(row, 2)].insert(columnText(row, 3));
  }
  std::set<std::string> reached{"home"};
  std::deque<std::string> open{"home"};
  while (!open.empty()) {
    // The name is copied, because a reference to the front element would dangle after pop_front.
    const std::string room = open.front();
    open.pop_front();
    for (const std::string& to : links[room]) {
      // The insert comes last on purpose: only a name that is a real room is marked as reached.
      // Its result is true only the first time, so each room is queued at most once and the search
      // ends even when rooms link in circles.
      if (!to.empty() && database.maps.count(to) != 0 && reached.insert(to).second) {
        open.push_back(to);
      }
    }
  }
  std::vector<std::string> unreachable;
  for (const auto& [id, room] : database.maps) {
    if (reached.count(id) == 0) {
      unreachable.push_back(id);
    }
  }
  EXPECT_TRUE(unreachable.empty()) << "Unreachable rooms: " << joined(unreachable);
}

// Every English message has a German one made from the same English text; the game shows German only then.
TEST(DataFolder, EveryTextHasAGermanTranslation) {
  // The German entry carries the English text it was made from. If the English source changes from
  // "Open the door" to "Open the gate" while the German entry still records the former, the key
  // lands in the outdated list although a translation exists.
  std::vector<std::string> missing;
  std::vector<std::string> outdated;
  const Localization::Catalog& german = catalog("de");
  for (const auto& [key, entry] : catalog("en")) {
    const auto found = german.find(key);
    if (found == german.end()) {
      missing.push_back(key);
    } else if (found->second.source != entry.source || found->second.sourcePlural != entry.sourcePlural) {
      outdated.push_back(key);
    }
  }
  std::vector<std::string> germanOnly;
  // The first loop starts from the English keys and cannot see a German key that English lacks, so
  // the other direction needs its own pass.
  for (const auto& [key, entry] : german) {
    if (catalog("en").count(key) == 0) {
      germanOnly.push_back(key);
    }
  }
  EXPECT_TRUE(missing.empty()) << "Texts missing in German: " << joined(missing);
  EXPECT_TRUE(outdated.empty()) << "German texts made from another English text: " << joined(outdated);
  EXPECT_TRUE(germanOnly.empty()) << "German texts without English: " << joined(germanOnly);
}

// German is split as English is: the same files, each with the same keys, so a group's texts move together.
TEST(DataFolder, GermanCatalogFilesMatchTheEnglishOnes) {
  // Within this test the two local maps are file listings, and the name english hides the helper
  // function of the same name.
  const auto english = catalogFileKeys("en");
  const auto german = catalogFileKeys("de");
  // Without this stop, an empty English folder would leave the loop below nothing to compare.
  ASSERT_FALSE(english.empty());
  for (const auto& [file, keys] : english) {
    const auto found = german.find(file);
    if (found == german.end()) {
      ADD_FAILURE() << "German lacks the catalog file " << file;
      // There is no German key set to compare with, so the file is reported once as a whole and
      // not key by key.
      continue;
    }
    std::vector<std::string> onlyEnglish;
    // set_difference needs both ranges sorted, which std::set guarantees. With English {a, b, c}
    // and German {b, c, d}, this call yields a and the next one yields d.
    std::set_difference(keys.begin(), keys.end(), found->second.begin(), found->second.end(),
                        std::back_inserter(onlyEnglish));
    std::vector<std::string> onlyGerman;
    std::set_difference(found->second.begin(), found->second.end(), keys.begin(), keys.end(),
                        std::back_inserter(onlyGerman));
    EXPECT_TRUE(onlyEnglish.empty()) << file << " holds in English only: " << joined(onlyEnglish);
    EXPECT_TRUE(onlyGerman.empty()) << file << " holds in German only: " << joined(onlyGerman);
  }
  for (const auto& [file, keys] : german) {
    EXPECT_TRUE(english.contains(file)) << "English lacks the catalog file " << file;
  }
}

// Every German text of the shipped folder with its key: the catalogs' forms and the script packages' own texts.
std::vector<std::pair<std::string, std::string>> germanTexts() {
  std::vector<std::pair<std::string, std::string>> texts;
  for (testing::GermanText& text : testing::germanCatalogTexts(kData)) {
    // The strings are moved out of the list that the loop walks, which nothing reads afterwards.
    // The pair holds the key first and the text second, and the pronoun test unpacks it in that
    // order.
    texts.emplace_back(std::move(text.key), std::move(text.german));
  }
  return texts;
}

// A German text that names a Dizirud through a placeholder refers to it by its name again, never by a pronoun: the
// name may be of any gender (die Schlammflosse, der Blattgecko, a nickname takes its species'), and "es" or "sein"
// are wrong for a feminine or masculine one. The impersonal uses stay.
TEST(DataFolder, GermanTextsReferToADiziruByNameNotByAPronoun) {
  // The pronoun must stand between characters that are not word characters, or at an end of the
  // text: "Es schläft" matches, "Essen" does not. The \w* after sein also takes in the inflected
  // forms such as seine and seinem.
  const std::regex pronoun(R"((^|[^\w])(es|Es|sein\w*|Sein\w*|ihm|Ihm|ihn|Ihn)($|[^\w]))");
  // These phrases are cut out of a text before the search, matched exactly with their case. A new
  // impersonal use of "es" in a text that names a Dizirud needs its phrase added here, or the test
  // reports it.
  const char* const impersonal[] = {"lässt es hageln", "Es sah so aus", "gibt es", "Es fehlen", "Wie geht es"};
  const auto namesADizirud = [](const std::string& key, const std::string& text) {
    // The last entry has no opening brace, so it fits every placeholder whose name ends in Subject
    // and not just one of them.
    for (const char* placeholder : {"{zevuduz}", "{species}", "{partner}", "Subject}"}) {
      if (text.find(placeholder) != std::string::npos) return true;
    }
    // In battle lines and in the first partner's rows the name is the Dizirud's.
    return text.find("{name}") != std::string::npos &&
           (key.starts_with("battle.") || key.starts_with("start.partner."));
  };
  std::vector<std::string> faults;
  std::size_t checked = 0;
  // The pair is taken by value because the text is shortened below. For the same reason a reported
  // text appears without the phrases that were cut from it.
  for (auto [key, text] : germanTexts()) {
    if (!namesADizirud(key, text)) continue;
    ++checked;
    for (const char* phrase : impersonal) {
      // The search starts again from the beginning after each cut, since the positions have
      // shifted. Each pass makes the text shorter, so the loop ends. The size counts bytes, as
      // find and erase do, so the umlaut in a phrase is cut whole.
      for (std::size_t at = text.find(phrase); at != std::string::npos; at = text.find(phrase)) {
        text.erase(at, std::string_view(phrase).size());
      }
    }
    if (std::regex_search(text, pronoun)) faults.push_back(key + ": " + text);
  }
  // If the placeholders were renamed, no text would be checked and the fault list would stay
  // empty. This lower bound turns that silent pass into a failure.
  EXPECT_GT(checked, 20u) << "the texts that name a Dizirud were not found";
  EXPECT_TRUE(faults.empty()) << joined(faults);
}

// The keys that the tables name, by the key rules of the loaders and of the features that show them.
std::set<std::string> keysNamedByTables(const Database& database) {
  // The set is compared with the English catalog in both directions, so each rule below must be
  // exact: a key built here that the catalog lacks is reported as missing, and a key that no rule
  // builds is reported as unused. Cells that may be empty are tested first, so an empty one asks
  // for no text. Keys named by several rows fall together in the set.
  std::set<std::string> keys;
  const auto add = [&keys](const std::string& key) { keys.insert(key); };
  for (const auto& [number, species] : database.species) {
    const std::string n = std::to_string(number);
    // Species 25, for example, needs "terms.species.25" and three more texts under the same
    // number. All four are required for each species, with no optional one.
    for (const std::string& key : {"terms.species." + n, "descriptions.species." + n + ".profile",
                                   "descriptions.species." + n + ".category", "world.shiny." + n + ".description"}) {
      add(key);
    }
  }
  for (const auto& [id, move] : database.moves) {
    add("terms.move." + id);
    add("descriptions.move." + id);
  }
  for (const auto& [id, item] : database.items) {
    add("terms.item." + id);
    add("descriptions.item." + id);
  }
  // The type names are written out here, so a new type has to be added to this list by hand. The
  // same holds for the counts of natures (0 to 24) and characteristics (0 to 29) below.
  for (const char* type : {"normal", "fire", "water", "electric", "grass", "ice", "fighting", "poison", "ground",
                           "flying", "psychic", "bug", "rock", "ghost", "dragon", "dark", "steel", "mystery"}) {
    add(std::string("terms.type.") + type);
  }
  for (int n = 0; n < 25; ++n) {
    add("terms.nature." + std::to_string(n));
  }
  for (int n = 0; n < 30; ++n) {
    add("terms.characteristic." + std::to_string(n));
  }
  // The names are split at white space. Adjacent string literals join without a gap, so each line
  // of the list but the last has to end in a space; otherwise its last name would fuse with the
  // first name of the next line into one unknown key.
  std::istringstream abilities(kAbilityIdentifiers);
  for (std::string ability; abilities >> ability;) {
    add("terms.ability." + ability);
    add("terms.ability_description." + ability);
  }
  add("terms.zevuduz.egg");
  add("terms.zevuduz.shiny");

  const char* periods[] = {"morning", "day", "night"};
  for (const TableRow& row : textTable("maps.txt")) {
    const std::string room = "world.room." + columnText(row, 1);
    add(room + ".name");
    if (!columnText(row, 3).empty()) add(room + ".base.description");
    if (!columnText(row, 5).empty()) add(room + ".base.long_description");
    // Columns 6 and 7 hold the end of a key and not a text, so several rooms can point to the same
    // room text.
    if (!columnText(row, 6).empty()) add("world.room_text." + columnText(row, 6));
    if (!columnText(row, 7).empty()) add("world.room_text." + columnText(row, 7));
  }
  for (const TableRow& row : table("rooms.txt")) {
    if (!columnText(row, 13).empty()) add("world.room." + columnText(row, 1) + ".gate_message");
  }
  for (const TableRow& row : textTable("room_after.txt")) {
    const std::string room = "world.room." + columnText(row, 1) + ".after.";
    if (!columnText(row, 3).empty()) add(room + "description");
    if (!columnText(row, 4).empty()) add(room + "long_description");
    if (!columnText(row, 5).empty()) add("world.room_text." + columnText(row, 5));
    if (!columnText(row, 6).empty()) add("world.room_text." + columnText(row, 6));
  }
  for (const TableRow& row : textTable("rooms_time.txt")) {
    // Column 2 is an index into the periods and must be 0, 1 or 2: a row for room "fork" with 1
    // there gives the prefix "world.room.fork.day.". A cell that is not a number makes std::stoi
    // throw.
    const std::string room = "world.room." + columnText(row, 1) + "." + periods[std::stoi(columnText(row, 2))] + ".";
    if (!columnText(row, 3).empty()) add(room + "description");
    if (!columnText(row, 4).empty()) add(room + "long_description");
  }
  for (const TableRow& row : table("actors.txt")) {
    // The key is built from the character's own identifier in column 2 and does not contain the
    // room, so a character can move to another room without its texts being renamed.
    const std::string actor = "world.actor." + columnText(row, 2) + ".";
    add(actor + "name");
    if (!columnText(row, 7).empty()) add(actor + "dialogue");
    if (!columnText(row, 12).empty()) add(actor + "after_dialogue");
    if (!columnText(row, 16).empty()) add(actor + "short_description");
    if (!columnText(row, 13).empty()) add(actor + "badge");
  }
  for (const TableRow& row : table("objects.txt")) {
    const std::string object = "world.object." + columnText(row, 2) + ".";
    add(object + "name");
    add(object + "text");
    if (!columnText(row, 9).empty()) add(object + "short_description");
  }
  for (const TableRow& row : textTable("pastimes.txt")) {
    // An option is known by its owner in column 1 and its own identifier in column 8, not by its
    // place in the table, so reordering the rows leaves the keys as they are.
    const std::string option = "world.pastimes." + columnText(row, 1) + "." + columnText(row, 8) + ".";
    for (const char* field : {"label", "description", "response"}) add(option + field);
    if (!columnText(row, 7).empty()) add(option + "repeat_response");
  }
  for (const TableRow& row : table("story_gates.txt")) {
    if (!columnText(row, 4).empty()) add("world.story_gates." + columnText(row, 1) + ".text");
  }
  for (const TableRow& row : table("chapters.txt")) {
    add("world.chapter." + columnText(row, 1) + ".title");
    add("world.chapter." + columnText(row, 1) + ".objective");
  }
  for (const TableRow& row : table("journey.txt")) {
    add("world.journey." + columnText(row, 1) + "." + columnText(row, 2) + ".hint");
  }
  for (const TableRow& row : table("atlas_regions.txt")) {
    add("world.atlas_regions." + columnText(row, 1) + ".name");
    add("world.atlas_regions." + columnText(row, 1) + ".description");
  }
  for (const TableRow& row : table("atlas_sites.txt")) {
    const std::string site = "world.atlas_sites." + columnText(row, 1) + "." + columnText(row, 3) + ".";
    add(site + "name");
    add(site + "description");
  }
  // Column 3 already holds the complete key, so nothing is put in front of it.
  for (const TableRow& row : table("region_travel.txt")) add(columnText(row, 3));
  for (const TableRow& row : table("routes.txt")) add("world.routes." + columnText(row, 1) + ".name");
  for (const TableRow& row : table("lesson_ids.txt")) {
    const std::string lesson = "world.lessons." + columnText(row, 1) + "." + columnText(row, 2) + ".";
    add(lesson + "label");
    add(lesson + "text");
  }
  for (const TableRow& row : table("quiz_answer_ids.txt")) {
    const std::string question = "world.quiz." + columnText(row, 1) + ".";
    for (const char* field : {"topic", "prompt", "explanation"}) add(question + field);
    // Columns 2 to 5 hold the identifiers of four answers. None is optional: an empty cell would
    // build a key that ends in "answer." and ask the catalog for it.
    for (std::size_t answer = 2; answer <= 5; ++answer) add(question + "answer." + columnText(row, answer));
  }
  for (const TableRow& row : table("broadcasts.txt")) add("world.broadcasts." + columnText(row, 1) + ".text");
  for (const TableRow& row : table("contacts.txt")) {
    // All three texts are asked for without looking at the cells, so each contact needs a call and
    // both later story texts in the catalog.
    for (const char* field : {".call", ".story2", ".story3"}) add("world.contacts." + columnText(row, 1) + field);
  }
  for (const TableRow& row : table("transits.txt")) {
    for (const char* word : {".journey", ".departure", ".arrival", ".blocked", ".line", ".mode"}) {
      add("world.transits." + columnText(row, 1) + word);
    }
  }
  for (const TableRow& row : table("water_access.txt")) {
    add("world.water_access." + columnText(row, 1) + "." + columnText(row, 2) + ".text");
  }
  const Table presence = textTable("npc_presence.txt");
  const Table observations = textTable("npc_observation_ids.txt");
  // The two tables are paired by row number: the first part of the key comes from row i of one and
  // the last part from row i of the other. A row inserted or moved in one table must be inserted
  // or moved in the other too, or the keys are put together from rows that do not belong together.
  // The loop stops at the end of the shorter table.
  for (std::size_t i = 0; i < presence.size() && i < observations.size(); ++i) {
    if (!columnText(observations[i], 2).empty()) {
      add("world.npc_presence." + columnText(presence[i], 1) + "." + columnText(observations[i], 2));
    }
  }
  for (const TableRow& row : textTable("research_observations.txt")) {
    for (const char* field : {".label", ".description", ".response"}) {
      add("world.research_observations." + columnText(row, 1) + field);
    }
  }
  for (const TableRow& row : textTable("gift_stories.txt")) {
    for (const char* part : {".history", ".motivation", ".care", ".farewell", ".revisit"}) {
      add("world.gift_stories." + columnText(row, 1) + part);
    }
  }
  for (const TableRow& row : textTable("memory_scenes.txt")) {
    add("world.memory." + columnText(row, 1) + "." + columnText(row, 2) + ".label");
    add("world.memory." + columnText(row, 1) + "." + columnText(row, 2) + ".description");
  }
  for (const TableRow& row : textTable("excavations.txt"))
    add("world.excavations." + columnText(row, 1) + ".find_name");
  for (const TableRow& row : textTable("radio_words.txt")) {
    // The group identifier in column 6 is part of the key for the topic and for each word. The
    // words come from columns 7 to 9, three to a group, and each cell holds a word's identifier.
    const std::string group = "world.radio." + columnText(row, 1) + "." + columnText(row, 6) + ".";
    add(group + "topic");
    for (std::size_t word = 7; word <= 9; ++word) add(group + "word." + columnText(row, word));
  }
  for (const TableRow& row : textTable("exploration_actions.txt")) {
    // As with the pastimes, the option's own identifier, here in column 12, keeps the key
    // independent of the row order. Only the repeated response and the blocked approach depend on
    // a filled cell.
    const std::string option = "world.exploration_actions." + columnText(row, 1) + "." + columnText(row, 12) + ".";
    for (const char* field : {"label", "description", "response"}) add(option + field);
    if (!columnText(row, 7).empty()) add(option + "repeat_response");
    if (!columnText(row, 11).empty()) add(option + "approach_blocked");
  }
  for (const TableRow& row : textTable("exploration_quests.txt")) {
    add("world.exploration_quests." + columnText(row, 1) + ".blocked");
  }
  return keys;
}

// Checks the keys both ways: an English text must be named by a table rule or belong to the
// interface domains, and a key built from the tables must exist in English. A new kind of table
// text therefore needs a rule in keysNamedByTables as well as its catalog entries. Only English is
// looked at, since another test holds German to the same keys.
TEST(DataFolder, EveryTextKeyIsNamedByATable) {
  const Database& database = shippedDatabase();
  const std::set<std::string> named = keysNamedByTables(database);
  const std::set<std::string> spokenByCode = interfaceKeys();
  std::vector<std::string> unused;
  for (const auto& [key, entry] : catalog("en")) {
    // A package's own texts are named by its module and declarations, which its compiler checks.
    if (entry.domain.starts_with("script-")) continue;
    if (named.count(key) == 0 && spokenByCode.count(key) == 0) {
      unused.push_back(key);
    }
  }
  EXPECT_TRUE(unused.empty()) << "Texts that no table names: " << joined(unused);

  std::vector<std::string> missing;
  // Only keys from the tables are looked up here. The interface keys were taken from the catalog
  // itself, so looking them up would prove nothing.
  for (const std::string& key : named) {
    if (catalog("en").count(key) == 0) {
      missing.push_back(key);
    }
  }
  EXPECT_TRUE(missing.empty()) << "Texts that tables name but the catalogs lack: " << joined(missing);
}

// Texts that a table writes out beside its key must read like the English catalog, so that nobody edits
// one and forgets the other.
TEST(DataFolder, TableTextsMatchTheEnglishCatalog) {
  std::vector<std::string> differing;
  const auto same = [&differing](const std::string& written, const std::string& key) {
    // An empty cell means that the table leaves the text to the catalog, so there is nothing to
    // compare. A filled cell whose key is absent from the catalog is compared with an empty string
    // and therefore reported too.
    if (!written.empty() && written != english(key)) {
      differing.push_back(key);
    }
  };
  for (const TableRow& row : textTable("maps.txt")) {
    same(columnText(row, 3), "world.room." + columnText(row, 1) + ".base.description");
    same(columnText(row, 5), "world.room." + columnText(row, 1) + ".base.long_description");
  }
  for (const TableRow& row : table("actors.txt")) {
    const std::string actor = "world.actor." + columnText(row, 2) + ".";
    same(columnText(row, 3), actor + "name");
    same(columnText(row, 7), actor + "dialogue");
    same(columnText(row, 12), actor + "after_dialogue");
    same(columnText(row, 16), actor + "short_description");
  }
  for (const TableRow& row : table("objects.txt")) {
    same(columnText(row, 3), "world.object." + columnText(row, 2) + ".name");
    same(columnText(row, 7), "world.object." + columnText(row, 2) + ".text");
    same(columnText(row, 9), "world.object." + columnText(row, 2) + ".short_description");
  }
  for (const TableRow& row : textTable("pastimes.txt")) {
    const std::string option = "world.pastimes." + columnText(row, 1) + "." + columnText(row, 8) + ".";
    same(columnText(row, 2), option + "label");
    same(columnText(row, 3), option + "description");
    same(columnText(row, 4), option + "response");
    same(columnText(row, 7), option + "repeat_response");
  }
  for (const TableRow& row : table("story_gates.txt")) {
    same(columnText(row, 4), "world.story_gates." + columnText(row, 1) + ".text");
  }
  for (const TableRow& row : textTable("room_after.txt")) {
    same(columnText(row, 3), "world.room." + columnText(row, 1) + ".after.description");
    same(columnText(row, 4), "world.room." + columnText(row, 1) + ".after.long_description");
  }
  for (const TableRow& row : table("broadcasts.txt")) {
    same(columnText(row, 3), "world.broadcasts." + columnText(row, 1) + ".text");
  }
  for (const TableRow& row : table("contacts.txt")) {
    same(columnText(row, 4), "world.contacts." + columnText(row, 1) + ".call");
    same(columnText(row, 5), "world.contacts." + columnText(row, 1) + ".story2");
    same(columnText(row, 6), "world.contacts." + columnText(row, 1) + ".story3");
  }
  for (const TableRow& row : textTable("research_observations.txt")) {
    same(columnText(row, 7), "world.research_observations." + columnText(row, 1) + ".label");
    same(columnText(row, 8), "world.research_observations." + columnText(row, 1) + ".description");
    same(columnText(row, 9), "world.research_observations." + columnText(row, 1) + ".response");
  }
  for (const TableRow& row : textTable("gift_stories.txt")) {
    // The story parts stand in columns 2 to 6 in the order of the list: history is read from 2,
    // motivation from 3, and revisit from 6. The order of the names must follow the columns of the
    // table.
    std::size_t column = 2;
    for (const char* part : {".history", ".motivation", ".care", ".farewell", ".revisit"}) {
      same(columnText(row, column++), "world.gift_stories." + columnText(row, 1) + part);
    }
  }
  for (const TableRow& row : textTable("memory_scenes.txt")) {
    same(columnText(row, 3), "world.memory." + columnText(row, 1) + "." + columnText(row, 2) + ".label");
    same(columnText(row, 4), "world.memory." + columnText(row, 1) + "." + columnText(row, 2) + ".description");
  }
  for (const TableRow& row : textTable("exploration_actions.txt")) {
    const std::string option = "world.exploration_actions." + columnText(row, 1) + "." + columnText(row, 12) + ".";
    same(columnText(row, 2), option + "label");
    same(columnText(row, 3), option + "description");
    same(columnText(row, 4), option + "response");
    same(columnText(row, 7), option + "repeat_response");
    same(columnText(row, 11), option + "approach_blocked");
  }
  for (const TableRow& row : textTable("exploration_quests.txt")) {
    same(columnText(row, 3), "world.exploration_quests." + columnText(row, 1) + ".blocked");
  }
  for (const TableRow& row : table("water_access.txt")) {
    same(columnText(row, 4), "world.water_access." + columnText(row, 1) + "." + columnText(row, 2) + ".text");
  }
  EXPECT_TRUE(differing.empty()) << "Table texts that differ from the English catalog: " << joined(differing);
}

// The game refuses to start when two rooms hold a character of the same identifier; objects are indexed
// the same way.
TEST(DataFolder, CharactersAndObjectsAreUnique) {
  std::set<std::string> actors;
  std::set<std::string> objects;
  std::vector<std::string> repeated;
  for (const auto& [id, room] : shippedDatabase().maps) {
    for (const Actor& actor : room.actors) {
      // The insert fails for an identifier already seen in any room, so one used three times is
      // listed twice. Characters and objects have separate sets, and a character may share its
      // identifier with an object.
      if (!actors.insert(actor.id).second) repeated.push_back(actor.id);
    }
    for (const WorldObject& object : room.objects) {
      if (!objects.insert(object.id).second) repeated.push_back(object.id);
    }
  }
  EXPECT_TRUE(repeated.empty()) << "Identifiers used twice: " << joined(repeated);
}

// A dig site is dug through the package character that stands in for it: one of kind "excavation" with the excavation
// service, in the site's room. Without one the site says its words and offers nothing; a package's digging character
// without a site definition has nothing to dig.
TEST(DataFolder, EveryDigSiteOffersItsExcavation) {
  const Database& database = shippedDatabase();
  const scriptPackages::PackageRegistry& packages = *database.packageRegistry;
  std::map<std::string, std::string> siteRooms;
  for (const auto& [id, room] : database.maps) {
    for (const Actor& actor : room.actors) {
      if (actor.role == "excavation") siteRooms[actor.id] = id;
    }
  }
  std::vector<std::string> idle;
  for (const auto& [site, room] : siteRooms) {
    // The placement and the declaration are looked up separately under the same identifier: the
    // first gives kind and room, the second the excavation service. Both must exist, and the null
    // tests stand first in the condition so that neither pointer is followed when it is null.
    const scriptPackages::WorldActorDeclaration* placed = packages.findWorldActor(site);
    const scriptPackages::ActorDeclaration* declared = packages.findActor(site);
    if (placed == nullptr || declared == nullptr || placed->kind != "excavation" || !declared->excavation ||
        placed->room != room) {
      idle.push_back(site);
    }
  }
  std::vector<std::string> withoutSite;
  for (const scriptPackages::ActorDeclaration& declared : packages.actors()) {
    if (declared.excavation && database.excavations.count(std::string(declared.id)) == 0) {
      withoutSite.push_back(std::string(declared.id));
    }
  }
  // With no site found, the list of idle sites would be empty as well, so this line keeps the test
  // from passing without having checked anything.
  EXPECT_FALSE(siteRooms.empty());
  EXPECT_TRUE(idle.empty()) << "Dig sites that no package character offers: " << joined(idle);
  EXPECT_TRUE(withoutSite.empty()) << "Digging characters without a site: " << joined(withoutSite);
}

// The dig sites are told apart by their places: in either language no site's name is only what the names of all the
// other sites share (a bare "dig site" names none of them).
TEST(DataFolder, EveryDigSiteIsNamedByItsPlace) {
  const Database& database = shippedDatabase();
  // The pointers lead into the shared database, which is constant and lives until the program
  // ends. The names below are collected in the same order, so index n means the same site in both
  // lists.
  std::vector<const Actor*> sites;
  for (const auto& [id, room] : database.maps) {
    for (const Actor& actor : room.actors) {
      if (actor.role == "excavation") sites.push_back(&actor);
    }
  }
  // The comparison needs other sites to compare with: a single site would have none and would
  // count as placeless whatever its name.
  ASSERT_GT(sites.size(), 2U);
  for (const char* language : {"en", "de"}) {
    const Localization localization = database.localization.fixedLanguage(language);
    std::vector<std::string> names;
    for (const Actor* site : sites) names.push_back(site->name.render(localization));
    std::vector<std::string> placeless;
    for (std::size_t n = 0; n < names.size(); ++n) {
      bool sharedByAll = true;
      for (std::size_t other = 0; other < names.size(); ++other) {
        // For the names "Dig site", "Dig site Hill" and "Dig site Shore", the first is contained
        // in both others and is reported. The second is not contained in the third, so it passes.
        // One other name without it is enough to clear a site.
        if (other != n && names[other].find(names[n]) == std::string::npos) sharedByAll = false;
      }
      if (sharedByAll) placeless.push_back(sites[n]->id + " \"" + names[n] + "\"");
    }
    EXPECT_TRUE(placeless.empty()) << language << ": dig sites named without their place: " << joined(placeless);
  }
}

// "script_packages.json" carries the host contract that the generator derives from the tables; a table edit
// without running the generator leaves it stale.
TEST(DataFolder, HostContractIsGeneratedFromTheTables) {
  std::ifstream in(kData / "script_packages.json", std::ios::binary);
  // The ordered form keeps the keys as they stand in the file, and its comparison heeds that
  // order, so a contract with the same values in another key order does not count as equal.
  const nlohmann::ordered_json shipped = nlohmann::ordered_json::parse(in);
  EXPECT_EQ(shipped.at("host"), tools::buildHostContract(kData))
      << "Run the host contract generator: orvane_host_contract data";
  EXPECT_EQ(shipped.at("registry").at("baseWorld"), tools::kBaseWorld);
}

// An unknown room identifier makes at() throw, which fails the running test with an exception. The
// reference leads into the shared database and stays valid.
const Map& room(const std::string& id) { return shippedDatabase().maps.at(id); }

// Returns the first form of the message, or an empty string when the key is absent. A missing text
// thus shows up as a failed comparison in the test below and does not stop it.
std::string text(const std::string& language, const std::string& key) {
  const Localization::Catalog& messages = catalog(language);
  const auto found = messages.find(key);
  return found == messages.end() ? std::string() : found->second.forms.front();
}

// Looks only in the given room and returns null for a character who stands elsewhere, so callers
// test the pointer before using it. The room itself must exist, because room() throws for an
// unknown one.
const Actor* findActor(const std::string& roomId, const std::string& actorId) {
  for (const Actor& actor : room(roomId).actors) {
    if (actor.id == actorId) return &actor;
  }
  return nullptr;
}

// The opening of a new game as the built-in smoke run walks it: the rooms, characters and German texts it
// relies on.
TEST(DataFolder, FirstRegionKeepsTheOpeningRoad) {
  struct Step {
    const char* from;
    int direction;  // 0 north, 1 south, 2 west, 3 east
    const char* to;
  };
  const Step road[] = {{"home", 1, "morgenau"},
                       {"morgenau", 3, "lab"},
                       {"lab", 2, "morgenau"},
                       {"morgenau", 1, "route1"},
                       {"home", 3, "home_kitchen"},
                       {"home_kitchen", 0, "home_siblings_room"},
                       {"home_siblings_room", 1, "home_kitchen"},
                       {"home_kitchen", 2, "home"},
                       {"fork", 1, "grass_a"},
                       {"klang_reise13", 1, "klang_reise14"}};
  for (const Step& step : road) {
    // The direction is the index into the room's exits: {"home", 1, "morgenau"} asks that exit 1
    // of home, the southern one, leads to morgenau. Ways back are steps of their own, since an
    // exit on one side does not imply one on the other.
    EXPECT_EQ(room(step.from).exits[static_cast<std::size_t>(step.direction)], step.to) << step.from;
  }
  EXPECT_EQ(text("de", "world.room.morgenau.name"), "Morgenau");
  EXPECT_GT(room("grass_a").encounters.size(), 0U);

  // The professor and the rival belong to the start package, which places them first in the laboratory.
  ASSERT_NE(shippedDatabase().packageRegistry, nullptr);
  std::vector<const scriptPackages::WorldActorDeclaration*> lab;
  for (const auto& placed : shippedDatabase().packageRegistry->worldActors()) {
    if (placed.room == "lab") lab.push_back(&placed);
  }
  // The registry's list is not taken to be in order of position, so it is sorted here. The stable
  // sort keeps characters with equal positions in registry order, which makes the two index checks
  // below repeatable.
  std::stable_sort(lab.begin(), lab.end(), [](const auto* a, const auto* b) { return a->position < b->position; });
  // The stop is needed before lab[0] and lab[1] are read. It also pins the number: a third package
  // character placed in the laboratory fails the test.
  ASSERT_EQ(lab.size(), 2U);
  EXPECT_EQ(lab[0]->id, "prof_ziva");
  EXPECT_EQ(lab[0]->position, 0);
  EXPECT_EQ(lab[1]->id, "rival_voduz_0");
  ASSERT_EQ(lab[1]->team.size(), 1U);
  EXPECT_EQ(lab[1]->team.front().level, 5);
  EXPECT_EQ(findActor("lab", "prof_ziva"), nullptr) << "the package's professor replaces the table's";

  EXPECT_FALSE(room("rest").actors.front().team.empty()) << "the first character of \"rest\" is a trainer";
  const Actor* finn = findActor("klang_reise14", "wegwache_finn");
  ASSERT_NE(finn, nullptr);
  EXPECT_FALSE(finn->team.empty());
  EXPECT_EQ(text("de", "world.actor.wegwache_finn.name"), "Wegwache Finn");
  // These loops see the characters held by the database's rooms, not the placements in the package
  // registry. The rival placed in the laboratory has a team of one, so the check on "lab" holds
  // only while he is absent from the room's own list.
  for (const char* waitingFree : {"route1", "fork", "grass_a", "klang_reise13", "lab"}) {
    for (const Actor& actor : room(waitingFree).actors) {
      EXPECT_TRUE(actor.team.empty()) << actor.id << " would stop the player in " << waitingFree;
    }
  }

  const Actor* mother = findActor("home_kitchen", "home_mama");
  ASSERT_NE(mother, nullptr);
  EXPECT_EQ(text("de", "world.actor.home_mama.name"), "Mama Irmgard");
  const auto& options = shippedDatabase().pastimes.at("home_mama");
  // The option is found by its flag and not by its position, so the table's rows may be reordered.
  // Its identity then supplies the part of the key that leads to the German label.
  const auto talk = std::find_if(options.begin(), options.end(),
                                 [](const Pastime& option) { return option.flag == "pastime:home_family_mama"; });
  // The iterator must point at an option before its identity is read below.
  ASSERT_NE(talk, options.end());
  EXPECT_EQ(text("de", "world.pastimes.home_mama." + talk->identity + ".label"), "Über Dizirud sprechen");

  ASSERT_NE(findActor("public_morgenau_5", "cryquiz_benedikt"), nullptr);
  EXPECT_EQ(text("de", "world.actor.cryquiz_benedikt.name"), "Akustiker Benedikt");
  EXPECT_EQ(shippedDatabase().zevuduzGifts.at("ent_caretaker_1").species, 1);

  const std::pair<const char*, const char*> germanTerms[] = {
      {"terms.species.1", "Keimling"},    {"terms.species.25", "Zapril"},
      {"terms.species.143", "Schlafbär"}, {"terms.type.grass", "Pflanze"},
      {"terms.type.poison", "Gift"},      {"terms.move.growl", "Heuler"},
      {"terms.move.bite", "Biss"},        {"terms.zevuduz.shiny", "{zevuduz} (schillernd)"}};
  for (const auto& [key, expected] : germanTerms) {
    EXPECT_EQ(text("de", key), expected) << key;
  }
  // Only a part of the name is required, so the words around it may change. A missing entry gives
  // an empty string, in which nothing is found, and the check fails as it should.
  EXPECT_NE(text("de", "terms.item.pt_hm02").find("Fliegen"), std::string::npos);
  const Species& seedlet = shippedDatabase().species.at(1);
  // The order of the two types matters here: grass must be the first and poison the second.
  EXPECT_EQ(seedlet.firstType, typeFromName("grass"));
  EXPECT_EQ(seedlet.secondType, typeFromName("poison"));
}

}  // namespace
}  // namespace yorl
