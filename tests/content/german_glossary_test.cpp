// Holds the German catalogs to one word per game term (the glossary beside this file names each term's German word
// and the synonyms that must not stand in for it) and to the term catalog's names, and the German manual pages to the
// same words; the Enter key is "Eingabe" everywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/table_files.h"
#include "german_catalog_texts.h"

namespace yorl::german_glossary_test {
namespace {

const std::filesystem::path kData = ORVANE_DATA_DIR;

struct GlossaryEntry {
  std::vector<std::string> english;   // the term's English words, any of them names it
  std::vector<std::string> german;    // the accepted German forms; empty when only the synonyms are checked
  std::vector<std::string> ruledOut;  // synonyms that must not stand in for the term
  std::vector<std::string> keys;      // key prefixes the entry is limited to; empty for every key
};

std::vector<std::string> commaList(const std::string& text) {
  std::vector<std::string> out;
  for (const std::string& piece : split(text, ',')) {
    if (!piece.empty()) out.push_back(piece);
  }
  return out;
}

std::vector<GlossaryEntry> readGlossary(const std::filesystem::path& path) {
  std::vector<GlossaryEntry> entries;
  for (const TableRow& row : readPipeTableWithText(path)) {
    if (row.size() != 4) rowError(row, "columns", "a glossary row has four columns");
    GlossaryEntry entry{commaList(row[0]), commaList(row[1]), commaList(row[2]), commaList(row[3])};
    if (entry.english.empty() || (entry.german.empty() && entry.ruledOut.empty())) {
      rowError(row, "words", "a glossary row names English words and German words or synonyms");
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

// The text with each {placeholder} replaced by a space: "{item}" names no item.
std::string withoutPlaceholders(const std::string& text) {
  std::string out;
  bool inside = false;
  for (char c : text) {
    if (c == '{') inside = true;
    if (!inside) out += c;
    if (c == '}') {
      inside = false;
      out += ' ';
    }
  }
  return out;
}

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool wordCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || (c & 0x80) != 0;
}

// A text as the checks read it: without its placeholders, in small letters.
std::string prepared(const std::string& text) { return lowered(withoutPlaceholders(text)); }

// Whether the prepared English text holds the word on its own (not inside a longer word or a hyphenated one),
// whatever the capitals of the word: a term at the start of a sentence ("The substitute ...") is the same term.
bool namesWord(const std::string& text, const std::string& englishWord) {
  const std::string word = lowered(englishWord);
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const bool before = at == 0 || !wordCharacter(text[at - 1]);
    const bool after = at + word.size() == text.size() || !wordCharacter(text[at + word.size()]);
    if (before && after) return true;
  }
  return false;
}

// The entry's English word that the prepared English text names, when the entry covers the key; null otherwise.
const std::string* namedTerm(const GlossaryEntry& entry, const std::string& key, const std::string& english) {
  if (!entry.keys.empty() && std::none_of(entry.keys.begin(), entry.keys.end(),
                                          [&key](const std::string& prefix) { return key.starts_with(prefix); })) {
    return nullptr;
  }
  const auto named = std::find_if(entry.english.begin(), entry.english.end(),
                                  [&english](const std::string& word) { return namesWord(english, word); });
  return named == entry.english.end() ? nullptr : &*named;
}

// What is wrong with the prepared German text of a text that names the entry's English word `named`; empty when
// nothing is. The German forms and the synonyms count inside compounds too ("Forschungsauftrag" says "Auftrag",
// "Forschungsaufgaben" "Aufgabe").
std::string namedTermFault(const GlossaryEntry& entry, const std::string& named, const std::string& german) {
  const auto says = [&german](const std::string& word) { return german.find(lowered(word)) != std::string::npos; };
  const std::string word = entry.german.empty() ? std::string("its own word") : "\"" + entry.german.front() + "\"";
  for (const std::string& synonym : entry.ruledOut) {
    if (says(synonym)) return "\"" + named + "\" is " + word + ", not \"" + synonym + "\"";
  }
  if (!entry.german.empty() && std::none_of(entry.german.begin(), entry.german.end(), says)) {
    return "\"" + named + "\" is " + word;
  }
  return {};
}

// What is wrong with one German text under one glossary entry; empty when nothing is.
std::string termFault(const GlossaryEntry& entry, const std::string& key, const std::string& english,
                      const std::string& german) {
  const std::string* named = namedTerm(entry, key, prepared(english));
  return named == nullptr ? std::string() : namedTermFault(entry, *named, prepared(german));
}

// The German names of the moves, abilities, items and species by their English names, from the term catalog.
std::map<std::string, std::set<std::string>> catalogNames(const std::vector<yorl::testing::GermanText>& texts) {
  std::map<std::string, std::set<std::string>> names;
  for (const yorl::testing::GermanText& text : texts) {
    for (const char* prefix : {"terms.move.", "terms.ability.", "terms.item.", "terms.species."}) {
      // Names of three letters or fewer ("Cut", "Fly") are common English words in other texts.
      if (text.key.starts_with(prefix) && text.english.size() > 3) names[text.english].insert(text.german);
    }
  }
  return names;
}

// The catalog names an English text holds as whole words, longest first, so "Toxic Spikes" is not also "Spikes".
std::vector<std::string> namesIn(std::string english, const std::vector<std::string>& longestFirst) {
  english = withoutPlaceholders(english);
  std::vector<std::string> found;
  for (const std::string& name : longestFirst) {
    for (std::size_t at = english.find(name); at != std::string::npos; at = english.find(name, at + 1)) {
      const bool before = at == 0 || !wordCharacter(english[at - 1]);
      const bool after = at + name.size() == english.size() || !wordCharacter(english[at + name.size()]);
      if (!before || !after) continue;
      found.push_back(name);
      english.replace(at, name.size(), name.size(), ' ');
    }
  }
  return found;
}

// The texts of battles, the Bag, the team, learning and the tower name a move, an ability, an item or a species by
// the German name the term catalog gives it, never by a second translation of their own.
TEST(GermanGlossary, GameTextsUseTheCatalogsNamesOfMovesAbilitiesItemsAndSpecies) {
  const char* const scope[] = {"battle.", "battle_menu.", "capture.", "final_visible.", "item_use.",
                               "items.",  "inventory.",   "tower.",   "practice.",      "learning.",
                               "moves.",  "party.",       "zevuduz.", "debug."};
  // Where the English word is not the name: "Protect Brawlux from ..." is the verb.
  const std::set<std::pair<std::string, std::string>> notTheName = {{"tower.rental.help.tactics", "Protect"}};
  const std::vector<yorl::testing::GermanText> texts = yorl::testing::germanCatalogTexts(kData);
  const std::map<std::string, std::set<std::string>> names = catalogNames(texts);
  std::vector<std::string> longestFirst;
  for (const auto& [english, german] : names) longestFirst.push_back(english);
  std::stable_sort(longestFirst.begin(), longestFirst.end(),
                   [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  std::size_t named = 0;
  std::string faults;
  for (const yorl::testing::GermanText& text : texts) {
    if (std::none_of(std::begin(scope), std::end(scope),
                     [&text](const char* prefix) { return text.key.starts_with(prefix); })) {
      continue;
    }
    const std::string german = lowered(text.german);
    for (const std::string& name : namesIn(text.english, longestFirst)) {
      if (notTheName.contains({text.key, name})) continue;
      ++named;
      const std::set<std::string>& accepted = names.at(name);
      if (std::none_of(accepted.begin(), accepted.end(), [&german](const std::string& form) {
            return german.find(lowered(form)) != std::string::npos;
          })) {
        faults += "\n" + text.key + ": \"" + name + "\" is \"" + *accepted.begin() + "\": " + text.german;
      }
    }
  }
  EXPECT_GT(named, 0U) << "no game text names a move, an ability, an item or a species";
  EXPECT_TRUE(faults.empty()) << faults;
}

TEST(GermanGlossary, ATextSaysTheTermsWordAndNoSynonym) {
  const GlossaryEntry task{{"task", "tasks"}, {"Auftrag", "Aufträge"}, {"Aufgabe"}, {"journal."}};
  const GlossaryEntry slot{{"slot"}, {}, {"Slot"}, {}};
  const GlossaryEntry decoy{{"Substitute"}, {"Ersatz"}, {"Delegator"}, {"battle."}};
  struct Case {
    const char* name;
    const GlossaryEntry& entry;
    const char* key;
    const char* english;
    const char* german;
    bool fault;
  };
  const Case cases[] = {
      {"the term's word", task, "journal.menu.open", "Open tasks", "Offene Aufträge", false},
      {"a synonym", task, "journal.menu.done", "Completed tasks", "Erledigte Aufgaben", true},
      {"a synonym inside a compound", task, "journal.help", "Research tasks", "Forschungsaufgaben", true},
      {"the word inside a compound", task, "journal.help", "Research task", "Forschungsauftrag", false},
      {"neither the word nor a synonym", task, "journal.help", "Open tasks", "Offene Punkte", true},
      {"a key outside the entry's prefixes", task, "events.partner.round", "task 1 of 3", "Aufgabe 1 von 3", false},
      {"an English text without the term", task, "journal.help", "Multitasking", "Aufgabe", false},
      {"the term only inside a placeholder", task, "journal.help", "{task} done", "{task} erledigt", false},
      {"a synonym check without a word", slot, "saves.row", "Load slot 2", "Slot 2 laden", true},
      {"a text without the synonym", slot, "saves.row", "Load slot 2", "Speicherplatz 2 laden", false},
      {"the term in other capitals", decoy, "battle.effect.hit", "The substitute takes the hit.",
       "Der Delegator steckt den Treffer ein.", true},
      {"the term in other capitals, said right", decoy, "battle.effect.hit", "The SUBSTITUTE takes the hit.",
       "Der Ersatz steckt den Treffer ein.", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(!termFault(c.entry, c.key, c.english, c.german).empty(), c.fault) << c.name;
  }
}

// Where a German text names the Enter key by its English name: "Enter" as a word of its own or the start of one
// ("Enter-Taste"), never inside one ("Dizirud-Center"). Empty when it does not.
std::string englishEnterKey(const std::string& german) {
  const std::string text = lowered(german);
  for (std::size_t at = text.find("enter"); at != std::string::npos; at = text.find("enter", at + 1)) {
    const bool starts = at == 0 || !(std::isalnum(static_cast<unsigned char>(text[at - 1])) || (text[at - 1] & 0x80));
    const std::size_t end = at + 5;
    const bool ends =
        end == text.size() || !(std::isalpha(static_cast<unsigned char>(text[end])) || (text[end] & 0x80));
    if (starts && ends) return german.substr(at, 5);
  }
  return {};
}

TEST(GermanGlossary, TellsTheEnterKeyByItsEnglishName) {
  EXPECT_EQ(englishEnterKey("Mit Enter hörst du es."), "Enter");
  EXPECT_EQ(englishEnterKey("Strg+Enter sendet."), "Enter");
  EXPECT_EQ(englishEnterKey("Die Enter-Taste"), "Enter");
  EXPECT_EQ(englishEnterKey("Im Dizirud-Center"), "");
  EXPECT_EQ(englishEnterKey("Mit Eingabe hörst du es."), "");
}

// The German manual pages say the game's words: no synonym the glossary rules out for every text, and the Enter key as
// "Eingabe".
TEST(GermanGlossary, TheGermanManualKeepsTheGlossarysWords) {
  const std::vector<GlossaryEntry> glossary = readGlossary(kData.parent_path() / "tests/content/german_glossary.txt");
  for (const char* page : {"bedienung.html", "typen.html"}) {
    std::ifstream in(kData / page, std::ios::binary);
    ASSERT_TRUE(in) << page;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string prepared = lowered(text);
    for (const GlossaryEntry& entry : glossary) {
      if (!entry.keys.empty()) continue;
      for (const std::string& synonym : entry.ruledOut) {
        EXPECT_EQ(prepared.find(lowered(synonym)), std::string::npos)
            << page << " says \"" << synonym << "\" for \"" << entry.english.front() << "\", which the game calls \""
            << (entry.german.empty() ? std::string("by its own word") : entry.german.front()) << "\"";
      }
    }
    EXPECT_EQ(englishEnterKey(text), "") << page << " names the Enter key \"Enter\", where the game says \"Eingabe\"";
  }
}

TEST(GermanGlossary, ShippedGermanTextsKeepTheGlossarysWords) {
  const std::vector<GlossaryEntry> glossary = readGlossary(kData.parent_path() / "tests/content/german_glossary.txt");
  ASSERT_FALSE(glossary.empty());
  const std::vector<yorl::testing::GermanText> texts = yorl::testing::germanCatalogTexts(kData);
  std::vector<bool> used(glossary.size(), false);
  std::string faults;
  for (const yorl::testing::GermanText& text : texts) {
    // Each text is prepared once for all the entries.
    const std::string english = prepared(text.english);
    const std::string german = prepared(text.german);
    for (std::size_t n = 0; n < glossary.size(); ++n) {
      const std::string* named = namedTerm(glossary[n], text.key, english);
      if (named == nullptr) continue;
      used[n] = true;
      const std::string fault = namedTermFault(glossary[n], *named, german);
      if (!fault.empty()) faults += "\n" + text.key + ": " + fault + ": " + text.german;
    }
    // The Enter key is "Eingabe", as the controls card and the manual say.
    if (!englishEnterKey(text.german).empty())
      faults += "\n" + text.key + ": the Enter key is \"Eingabe\": " + text.german;
  }
  EXPECT_TRUE(faults.empty()) << faults;
  for (std::size_t n = 0; n < glossary.size(); ++n) {
    EXPECT_TRUE(used[n]) << "no catalog text names the glossary's \"" << glossary[n].english.front() << "\"";
  }
}

}  // namespace
}  // namespace yorl::german_glossary_test
