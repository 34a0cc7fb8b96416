// Holds the German catalogs to the gender of the species they name: an article, a possessive or an adjective before
// a species agrees with the species' gender in a case the sentence can have, a text that puts one before a species'
// placeholder has a form for each gender, and a pronoun that opens a sentence about a species takes its gender.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/localization.h"
#include "core/utf8.h"
#include "german_catalog_texts.h"

namespace yorl::german_grammar_test {
namespace {

const std::filesystem::path kData = ORVANE_DATA_DIR;

enum class Case { nominative, accusative, dative, genitive };
// A reading of a determiner: the gender (empty optional for the plural) and the case it can stand for.
struct Reading {
  std::optional<GrammaticalGender> gender;
  Case grammaticalCase;
};

constexpr GrammaticalGender kM = GrammaticalGender::masculine;
constexpr GrammaticalGender kF = GrammaticalGender::feminine;
constexpr GrammaticalGender kN = GrammaticalGender::neuter;

// How the adjectives after a determiner end: weakly after "der" or an inflected "ein", mixed after a bare "ein".
enum class Declension { weak, mixed };

struct Determiner {
  std::vector<Reading> readings;
  Declension declension = Declension::weak;
};

// The readings of an inflection ending ("", "e", "en", "em", "er", "es") of "ein" and its kin, and of "dies" and its
// kin (where a bare stem is no determiner).
std::vector<Reading> endingReadings(std::string_view ending, bool einKind) {
  if (ending.empty()) {
    if (!einKind) return {};
    return {{kM, Case::nominative}, {kN, Case::nominative}, {kN, Case::accusative}};
  }
  if (ending == "e")
    return {{kF, Case::nominative}, {kF, Case::accusative}, {{}, Case::nominative}, {{}, Case::accusative}};
  if (ending == "en") return {{kM, Case::accusative}, {{}, Case::dative}};
  if (ending == "em") return {{kM, Case::dative}, {kN, Case::dative}};
  if (ending == "er") {
    std::vector<Reading> readings = {{kF, Case::dative}, {kF, Case::genitive}, {{}, Case::genitive}};
    if (!einKind) readings.push_back({kM, Case::nominative});
    return readings;
  }
  if (ending == "es") {
    std::vector<Reading> readings = {{kM, Case::genitive}, {kN, Case::genitive}};
    if (!einKind) readings.insert(readings.end(), {{kN, Case::nominative}, {kN, Case::accusative}});
    return readings;
  }
  return {};
}

// The word as a determiner: an article (also one a preposition has taken in: "vom", "zur", "ins"), a demonstrative,
// "jeder", "welcher", "kein" or a possessive.
std::optional<Determiner> determiner(std::string word) {
  if (word.empty()) return std::nullopt;
  word[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(word[0])));
  const std::map<std::string, std::vector<Reading>> articles = {
      {"der", endingReadings("er", false)},
      {"die", endingReadings("e", false)},
      {"das", {{kN, Case::nominative}, {kN, Case::accusative}}},
      {"den", endingReadings("en", false)},
      {"dem", endingReadings("em", false)},
      {"des", {{kM, Case::genitive}, {kN, Case::genitive}}},
      {"vom", endingReadings("em", false)},
      {"beim", endingReadings("em", false)},
      {"zum", endingReadings("em", false)},
      {"am", endingReadings("em", false)},
      {"im", endingReadings("em", false)},
      {"zur", {{kF, Case::dative}}},
      {"ins", {{kN, Case::accusative}}},
      {"ans", {{kN, Case::accusative}}}};
  if (const auto article = articles.find(word); article != articles.end()) return Determiner{article->second};
  for (const char* stem : {"dies", "jen", "jed", "welch", "manch"}) {
    if (word.starts_with(stem)) {
      std::vector<Reading> readings = endingReadings(std::string_view(word).substr(std::strlen(stem)), false);
      if (!readings.empty()) return Determiner{readings};
    }
  }
  // "unser" and "euer" keep their "er" before an ending ("unsere"), and "euer" may drop its "e" ("eure").
  for (const char* stem : {"ein", "kein", "mein", "dein", "sein", "ihr", "unser", "euer", "eur"}) {
    if (!word.starts_with(stem) || (std::string_view(stem) == "eur" && word == "eur")) continue;
    const std::string_view ending = std::string_view(word).substr(std::strlen(stem));
    if (!ending.empty() || std::string_view(stem) != "eur") {
      std::vector<Reading> readings = endingReadings(ending, true);
      if (!readings.empty()) return Determiner{readings, ending.empty() ? Declension::mixed : Declension::weak};
    }
  }
  return std::nullopt;
}

// The ending an adjective must have in that reading after that declension.
std::string adjectiveEnding(const Reading& reading, Declension declension) {
  if (declension == Declension::mixed) return reading.gender == kM ? "er" : "es";
  if (!reading.gender) return "en";
  if (reading.grammaticalCase == Case::nominative) return "e";
  if (reading.grammaticalCase == Case::accusative) return reading.gender == kM ? "en" : "e";
  return "en";
}

// An adjective's inflection ending, or empty for a word that is not an inflected adjective.
std::string inflection(const std::string& word) {
  static const std::set<std::string> notAdjectives = {"aber",  "oder",  "immer", "wieder", "unter", "hinter",
                                                      "gegen", "neben", "ohne",  "gerne",  "heute", "zwischen"};
  if (word.empty() || std::isupper(static_cast<unsigned char>(word[0])) != 0 || notAdjectives.contains(word) ||
      determiner(word)) {
    return {};
  }
  for (const char* ending : {"em", "en", "er", "es", "e"}) {
    if (word.size() > std::strlen(ending) + 1 && word.ends_with(ending)) return ending;
  }
  return {};
}

// A word of a text: its letters and where it starts and ends.
struct Word {
  std::string text;
  std::size_t start = 0;
  std::size_t end = 0;
};

bool isLetter(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

std::vector<Word> wordsOf(std::string_view text) {
  std::vector<Word> words;
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<Utf8Sequence> sequence = decodeUtf8(text, at);
    const std::size_t length = sequence ? sequence->length : 1;
    if (sequence && isLetter(sequence->codePoint)) {
      if (words.empty() || words.back().end != at) words.push_back({{}, at, at});
      words.back().text.append(text.substr(at, length));
      words.back().end = at + length;
    }
    at += length;
  }
  return words;
}

// The determiner and the adjectives between it and the position, read backwards from there, each word a blank after
// the one before; nothing when a word that is neither comes first, or when a "der" after a comma opens a relative
// clause.
struct Phrase {
  Determiner determiner;
  std::vector<std::string> adjectives;
  std::string text;
};

std::optional<Phrase> phraseBefore(const std::string& text, std::size_t position) {
  const std::vector<Word> words = wordsOf(std::string_view(text).substr(0, position));
  std::vector<std::string> adjectives;
  std::size_t next = position;
  for (auto word = words.rbegin(); word != words.rend(); ++word) {
    if (text.compare(word->end, next - word->end, " ") != 0) return std::nullopt;
    if (std::optional<Determiner> found = determiner(word->text)) {
      const std::size_t before = text.find_last_not_of(' ', word->start == 0 ? std::string::npos : word->start - 1);
      const bool relative = word->start > 0 && before != std::string::npos && text[before] == ',' &&
                            word->text.size() == 3 && word->text[0] == 'd';
      if (relative) return std::nullopt;
      std::reverse(adjectives.begin(), adjectives.end());
      return Phrase{*found, adjectives, text.substr(word->start, position - word->start)};
    }
    if (inflection(word->text).empty()) return std::nullopt;
    adjectives.push_back(word->text);
    next = word->start;
  }
  return std::nullopt;
}

// The readings of the phrase whose adjectives end as they must.
std::vector<Reading> phraseReadings(const Phrase& phrase) {
  std::vector<Reading> readings;
  for (const Reading& reading : phrase.determiner.readings) {
    const std::string ending = adjectiveEnding(reading, phrase.determiner.declension);
    if (std::all_of(phrase.adjectives.begin(), phrase.adjectives.end(),
                    [&ending](const std::string& adjective) { return inflection(adjective) == ending; })) {
      readings.push_back(reading);
    }
  }
  return readings;
}

// A German species name with its gender and its forms after an article in the accusative and dative.
struct Species {
  std::string key;
  std::string name;
  GrammaticalGender gender = GrammaticalGender::neuter;
  std::map<Case, std::string> forms;
};

// Whether the noun form said fits a reading: its own text in the nominative, in any case where it has no form of its
// own, and in the genitive only for a feminine noun (a masculine or neuter one takes an "s"); a form of its own only
// in its cases.
bool formFits(const Species& species, const std::string& said, const Reading& reading) {
  if (reading.gender != species.gender) return false;
  const Case c = reading.grammaticalCase;
  if (said != species.name) {
    const auto form = species.forms.find(c);
    return form != species.forms.end() && form->second == said;
  }
  if (c == Case::nominative) return true;
  if (c == Case::genitive) return species.gender == kF;
  return !species.forms.contains(c);
}

const char* genderWord(GrammaticalGender gender) {
  return gender == kM ? "masculine" : (gender == kF ? "feminine" : "neuter");
}

// Every species name the text says after a determiner, each with what is wrong with it; empty when nothing is.
std::vector<std::string> speciesFaults(const std::string& text, const std::map<std::string, const Species*>& words) {
  std::vector<std::string> faults;
  for (const Word& word : wordsOf(text)) {
    const auto found = words.find(word.text);
    // A compound ("Schilfling-Herde") takes the gender of its last part.
    const bool compound =
        (word.end < text.size() && text[word.end] == '-') || (word.start > 0 && text[word.start - 1] == '-');
    if (found == words.end() || compound) continue;
    const std::optional<Phrase> phrase = phraseBefore(text, word.start);
    if (!phrase) continue;
    const std::vector<Reading> readings = phraseReadings(*phrase);
    if (std::none_of(readings.begin(), readings.end(),
                     [&](const Reading& reading) { return formFits(*found->second, found->first, reading); })) {
      faults.push_back("\"" + phrase->text + found->first + "\" (" + found->second->name + " is " +
                       genderWord(found->second->gender) + ")");
    }
  }
  return faults;
}

// Every sentence of a text about one species whose opening pronoun or possessive refers back to another gender than
// the species' ("Es mag Sonnenschein." for a masculine one, "Seine Flossen ..." for a feminine one). A "Sie" before a
// plural verb ("Sie sind zahm.") names a flock, and "Es gibt" names nothing.
std::vector<std::string> pronounFaults(const std::string& text, GrammaticalGender gender) {
  static const std::map<std::string, std::vector<GrammaticalGender>> kOpenings = {
      {"Es", {kN}},         {"Er", {kM}},         {"Sie", {kF}},        {"Sein", {kM, kN}},   {"Seine", {kM, kN}},
      {"Seinen", {kM, kN}}, {"Seinem", {kM, kN}}, {"Seiner", {kM, kN}}, {"Seines", {kM, kN}}, {"Ihr", {kF}},
      {"Ihre", {kF}},       {"Ihren", {kF}},      {"Ihrem", {kF}},      {"Ihrer", {kF}},      {"Ihres", {kF}}};
  std::vector<std::string> faults;
  const std::vector<Word> words = wordsOf(text);
  for (std::size_t n = 0; n < words.size(); ++n) {
    const std::size_t before = words[n].start == 0 ? std::string::npos : text.find_last_not_of(' ', words[n].start - 1);
    const bool opening = words[n].start == 0 || (before != std::string::npos && before + 1 < words[n].start &&
                                                 std::strchr(".!?", text[before]) != nullptr);
    const auto found = kOpenings.find(words[n].text);
    if (!opening || found == kOpenings.end()) continue;
    const std::string next = n + 1 < words.size() ? words[n + 1].text : std::string();
    if (words[n].text == "Es" && next == "gibt") continue;
    if (words[n].text == "Sie" && (next == "sind" || next.ends_with("en"))) continue;
    if (std::find(found->second.begin(), found->second.end(), gender) == found->second.end()) {
      const std::size_t end = text.find_first_of(".!?", words[n].start);
      faults.push_back("\"" + text.substr(words[n].start, end == std::string::npos ? end : end + 1 - words[n].start) +
                       "\" for a " + genderWord(gender) + " species");
    }
  }
  return faults;
}

// The German species of the catalogs that have a gender, with their forms.
std::vector<Species> catalogSpecies(const Localization::Catalog& german) {
  std::vector<Species> species;
  for (const auto& [key, entry] : german) {
    if (!key.starts_with("terms.species.")) continue;
    // A name without a gender is a fault of its own, not one of the texts that say it.
    if (entry.grammar == nullptr || !entry.grammar->gender) continue;
    Species one{key, entry.forms.front(), *entry.grammar->gender, {}};
    for (const auto& [name, form] : entry.grammar->forms) {
      if (name == "accusative") one.forms[Case::accusative] = form;
      if (name == "dative") one.forms[Case::dative] = form;
    }
    species.push_back(std::move(one));
  }
  return species;
}

// Whether the placeholder names a Dizirud: a species, a nickname or a battler.
bool namesADizirud(const std::string& key, const std::string& placeholder) {
  if (placeholder == "zevuduz" || placeholder == "species" || placeholder == "partner") return true;
  return placeholder == "name" &&
         (key.starts_with("battle.") || key.starts_with("start.partner.") || key.starts_with("capture."));
}

// What is wrong with a determiner before a Dizirud's placeholder in one text, read as the text for a name of that
// gender: the determiner must agree with it in the case the grammar gives the placeholder, else in one where any name
// of the gender keeps its own text (a weak masculine noun changes in the accusative and dative).
std::vector<std::string> placeholderFaults(const std::string& text, const std::string& placeholder,
                                           GrammaticalGender gender, const MessageGrammar* grammar) {
  std::optional<Case> declared;
  if (grammar != nullptr) {
    if (const auto found = grammar->cases.find(placeholder); found != grammar->cases.end()) {
      declared = found->second == "accusative" ? Case::accusative : Case::dative;
    }
  }
  std::vector<std::string> faults;
  const std::string written = "{" + placeholder + "}";
  for (std::size_t at = text.find(written); at != std::string::npos; at = text.find(written, at + 1)) {
    const std::optional<Phrase> phrase = phraseBefore(text, at);
    if (!phrase) continue;
    const std::vector<Reading> readings = phraseReadings(*phrase);
    const bool agrees = std::any_of(readings.begin(), readings.end(), [&](const Reading& reading) {
      if (reading.gender != gender) return false;
      const Case c = reading.grammaticalCase;
      if (declared) return c == *declared;
      return c == Case::nominative || (gender != kM && c != Case::genitive) || (gender == kF && c == Case::genitive);
    });
    if (!agrees) faults.push_back("\"" + phrase->text + written + "\" for a " + genderWord(gender) + " name");
  }
  return faults;
}

// Every fault of one catalog entry's German texts with the species names and Dizirud placeholders they hold.
std::vector<std::string> entryFaults(const std::string& key, const Localization::Entry& entry,
                                     const std::map<std::string, const Species*>& words) {
  std::vector<std::string> faults;
  const MessageGrammar* grammar = entry.grammar.get();
  std::vector<std::string> texts = entry.forms;
  if (grammar != nullptr) {
    for (const auto& [gender, forms] : grammar->agreeingForms) texts.insert(texts.end(), forms.begin(), forms.end());
  }
  for (const std::string& text : texts) {
    for (const std::string& fault : speciesFaults(text, words)) faults.push_back(fault);
  }
  for (const std::string& placeholder : placeholderNames(entry.source)) {
    const bool agreeing = grammar != nullptr && grammar->agreeWith == placeholder;
    if (!namesADizirud(key, placeholder) && !agreeing) continue;
    for (const GrammaticalGender gender : {kM, kF, kN}) {
      const std::vector<std::string>* forms = &entry.forms;
      if (agreeing) {
        if (const auto own = grammar->agreeingForms.find(gender); own != grammar->agreeingForms.end()) {
          forms = &own->second;
        }
      }
      for (const std::string& text : *forms) {
        for (const std::string& fault : placeholderFaults(text, placeholder, gender, grammar)) faults.push_back(fault);
      }
    }
  }
  std::sort(faults.begin(), faults.end());
  faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
  return faults;
}

// Every German catalog and the packages' own texts, with the term catalog's species.
class GermanGrammar : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Localization localization;
    localization.loadCatalogs(kData / "locales");
    german_ = new Localization::Catalog(localization.catalogs()->catalog("de"));
    species_ = new std::vector<Species>(catalogSpecies(*german_));
  }
  static void TearDownTestSuite() {
    delete german_;
    delete species_;
  }

  // Each species by its name and by each of its forms.
  static std::map<std::string, const Species*> speciesWords() {
    std::map<std::string, const Species*> words;
    for (const Species& one : *species_) {
      words.emplace(one.name, &one);
      for (const auto& [c, form] : one.forms) words.emplace(form, &one);
    }
    return words;
  }

  static Localization::Catalog* german_;
  static std::vector<Species>* species_;
};

Localization::Catalog* GermanGrammar::german_ = nullptr;
std::vector<Species>* GermanGrammar::species_ = nullptr;

TEST_F(GermanGrammar, DeterminersBeforeASpeciesAgreeWithItsGender) {
  const std::map<std::string, const Species*> words = speciesWords();
  std::string faults;
  std::size_t count = 0;
  for (const auto& [key, entry] : *german_) {
    if (key.starts_with("terms.species.") && (entry.grammar == nullptr || !entry.grammar->gender)) {
      faults += "\n" + key + ": " + entry.forms.front() + " has no gender";
      ++count;
    }
    for (const std::string& fault : entryFaults(key, entry, words)) {
      faults += "\n" + key + ": " + fault;
      ++count;
    }
  }
  // The packages' own texts carry no grammar: a species' name in them is checked as written.
  for (const testing::GermanText& text : testing::germanCatalogTexts(kData)) {
    if (german_->contains(text.key)) continue;
    for (const std::string& fault : speciesFaults(text.german, words)) {
      faults += "\n" + text.key + ": " + fault;
      ++count;
    }
  }
  EXPECT_TRUE(faults.empty()) << count << " faults:" << faults;
}

// The texts about one species: its profile and its shiny look by its number, and a gift story by the species its
// history names.
TEST_F(GermanGrammar, PronounsAboutASpeciesTakeItsGender) {
  const std::map<std::string, const Species*> words = speciesWords();
  std::map<std::string, const Species*> byKey;
  for (const Species& one : *species_) byKey.emplace(one.key, &one);
  std::map<std::string, const Species*> storySpecies;
  for (const auto& [key, entry] : *german_) {
    if (!key.starts_with("world.gift_stories.") || !key.ends_with(".history")) continue;
    std::set<const Species*> named;
    for (const Word& word : wordsOf(entry.forms.front())) {
      if (const auto found = words.find(word.text); found != words.end()) named.insert(found->second);
    }
    if (named.size() == 1) storySpecies.emplace(key.substr(0, key.size() - std::strlen("history")), *named.begin());
  }
  std::string faults;
  std::size_t checked = 0;
  for (const auto& [key, entry] : *german_) {
    const Species* species = nullptr;
    for (const char* prefix : {"descriptions.species.", "world.shiny."}) {
      if (!key.starts_with(prefix) || key.ends_with(".category")) continue;
      const std::string rest = key.substr(std::strlen(prefix));
      if (const auto found = byKey.find("terms.species." + rest.substr(0, rest.find('.'))); found != byKey.end()) {
        species = found->second;
      }
    }
    if (key.starts_with("world.gift_stories.")) {
      if (const auto found = storySpecies.find(key.substr(0, key.rfind('.') + 1)); found != storySpecies.end()) {
        species = found->second;
      }
    }
    if (species == nullptr) continue;
    ++checked;
    for (const std::string& text : entry.forms) {
      for (const std::string& fault : pronounFaults(text, species->gender)) {
        faults += "\n" + key + " (" + species->name + "): " + fault;
      }
    }
  }
  EXPECT_GT(checked, species_->size()) << "the species' own texts were not found";
  EXPECT_TRUE(faults.empty()) << faults;
}

// The checker itself on texts whose faults are known.
TEST(GermanGrammarChecker, FindsADeterminerOfTheWrongGenderOrCase) {
  const Species mudfin{"terms.species.1", "Schlammflosse", kF, {}};
  const Species gecko{"terms.species.2", "Blattgecko", kM, {}};
  const Species shark{
      "terms.species.3", "Haidrache", kM, {{Case::accusative, "Haidrachen"}, {Case::dative, "Haidrachen"}}};
  const Species chick{"terms.species.4", "Glutküken", kN, {}};
  const std::map<std::string, const Species*> words = {{"Schlammflosse", &mudfin},
                                                       {"Blattgecko", &gecko},
                                                       {"Haidrache", &shark},
                                                       {"Haidrachen", &shark},
                                                       {"Glutküken", &chick}};
  struct Example {
    const char* text;
    bool fault;
  };
  const Example examples[] = {
      {"Dieses Schlammflosse ist geschlüpft.", true},
      {"Diese Schlammflosse ist geschlüpft.", false},
      {"Dieses Blattgecko ist geschlüpft.", true},
      {"Dieser Blattgecko ist geschlüpft.", false},
      {"Dieses Glutküken ist geschlüpft.", false},
      {"Hat unser Schlammflosse das Meer gesehen?", true},
      {"Hat unsere Schlammflosse das Meer gesehen?", false},
      {"Hat unser Blattgecko das Meer gesehen?", false},
      {"Beobachte ein wildes Blattgecko.", true},
      {"Beobachte einen wilden Blattgecko.", false},
      {"Beobachte einen wildes Blattgecko.", true},
      {"Ein wilder Blattgecko erscheint.", false},
      {"Beobachte eine wilde Schlammflosse.", false},
      {"Beobachte ein wildes Glutküken.", false},
      {"Wie geht es unserem kleinen Blattgecko?", false},
      {"Wie geht es unserer kleinen Blattgecko?", true},
      {"Das Fell des Glutküken", true},
      {"Die Flossen der Schlammflosse", false},
      {"Ich sehe den Haidrache.", true},
      {"Ich sehe den Haidrachen.", false},
      {"Der Haidrache schläft.", false},
      {"Der Haidrachen schläft.", true},
      {"Folge dem gegnerischen Haidrachen.", false},
      {"Der Ersatz vom gegnerischen Haidrachen hält.", false},
      {"Der Ersatz vom gegnerischen Schlammflosse hält.", true},
      {"Der Ersatz von der gegnerischen Schlammflosse hält.", false},
      {"Es läuft zur Schlammflosse.", false},
      {"Es läuft zur Blattgecko.", true},
      // A compound, a relative clause and a name without a determiner are not the species' own phrase.
      {"Meine Schlammflosse-Herde grast.", false},
      {"Meine Blattgecko-Herde grast.", false},
      {"Items, die Blattgecko tragen kann.", false},
      {"Blattgecko schläft.", false},
  };
  for (const Example& example : examples) {
    EXPECT_EQ(!speciesFaults(example.text, words).empty(), example.fault) << example.text;
  }
}

TEST(GermanGrammarChecker, FindsAPronounOfAnotherGenderOpeningASentenceAboutASpecies) {
  struct Example {
    const char* text;
    GrammaticalGender gender;
    bool fault;
  };
  const Example examples[] = {
      {"Er mag Sonnenschein. Er vertraut dir schon.", kM, false},
      {"Es mag Sonnenschein.", kM, true},
      {"Er ist jetzt gesund. Es sehnt sich nach der Welt.", kM, true},
      {"Sie hat lange genug gewartet.", kM, true},
      {"Sie hat lange genug gewartet.", kF, false},
      {"Seine Flossen wehen wie ein Ballkleid.", kF, true},
      {"Ihre Flossen wehen wie ein Ballkleid.", kF, false},
      {"Seine Blätter leuchten golden statt grün.", kN, false},
      {"Ihre Blätter leuchten golden statt grün.", kN, true},
      {"Nach einem Kampf glühen ihre Klauen. Sie sucht starke Gegner.", kF, false},
      // A flock and "Es gibt" refer to no species.
      {"Schwärme schwatzen auf Zaunpfosten. Sie sind zahm.", kM, false},
      {"Es gibt kaum einen zäheren Panzer.", kF, false},
  };
  for (const Example& example : examples) {
    EXPECT_EQ(!pronounFaults(example.text, example.gender).empty(), example.fault) << example.text;
  }
}

TEST(GermanGrammarChecker, ADeterminerBeforeAPlaceholderNeedsAFormForEachGender) {
  const auto faults = [](std::vector<std::string> forms, const std::string& grammarJson) {
    Localization localization;
    std::string message = R"({"source": "the wild {name}", "forms": [")" + forms.front() + "\"]";
    if (!grammarJson.empty()) message += R"(, "grammar": )" + grammarJson;
    message += "}";
    localization.addCatalog({{"game",
                              {R"({"schema":1,"pluralRule":"one-other","domain":"game","language":"de","messages":{)"
                               R"("battle.role.wild.dat": )" +
                               message + "}}"}}});
    return entryFaults("battle.role.wild.dat", *localization.catalogs()->find("de", "battle.role.wild.dat"), {});
  };
  EXPECT_FALSE(faults({"dem wilden {name}"}, "").empty()) << "a dative for every gender";
  EXPECT_FALSE(faults({"dem wilden {name}"}, R"({"agree": {"name": {"f": ["der wilden {name}"]}}})").empty())
      << "a masculine dative without the dative's form";
  EXPECT_TRUE(
      faults({"dem wilden {name}"}, R"({"cases": {"name": "dative"}, "agree": {"name": {"f": ["der wilden {name}"]}}})")
          .empty());
  EXPECT_FALSE(
      faults({"dem wilden {name}"}, R"({"cases": {"name": "dative"}, "agree": {"name": {"f": ["die wilde {name}"]}}})")
          .empty())
      << "a feminine form in another case";
  EXPECT_TRUE(
      faults({"das wilde {name}"}, R"({"agree": {"name": {"m": ["der wilde {name}"], "f": ["die wilde {name}"]}}})")
          .empty());
  EXPECT_FALSE(faults({"das wilde {name}"}, R"({"agree": {"name": {"m": ["der wilde {name}"]}}})").empty())
      << "no feminine form";
  EXPECT_TRUE(faults({"{name} (wild)"}, "").empty()) << "no determiner";
}

}  // namespace
}  // namespace yorl::german_grammar_test
