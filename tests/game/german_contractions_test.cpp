// Renders every German catalog text as the game builds it and holds it to the prepositions German writes: a battle
// text with the role phrases (the game's own) of a masculine, a feminine and a neuter species on the player's, the
// wild and the opposing side, any other text with a species' name and a place's forms through the catalogs'
// formatting. "von dem", "bei dem", "zu dem", "zu der", "an dem" and "in dem" contract to "vom", "beim", "zum",
// "zur", "am" and "im", and a preposition that takes the dative takes no "die", "das" or subject phrase. A battler's
// phrase that the game gives its capital opens its German sentence, and no number is written as an ordinal.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/zevuduz.h"
#include "core/localization.h"
#include "core/localized_text.h"
#include "core/message_format.h"
#include "game/base/terms.h"
#include "game/battle/flow/battle_messages.h"

namespace yorl::german_contractions_test {
namespace {

const std::filesystem::path kData = ORVANE_DATA_DIR;

std::string lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The blank-separated words of a text without the punctuation around them, each with whether a comma ends the word
// before it (", an dem" opens a relative clause, where the article stays) and whether punctuation ends the word itself
// ("melde dich an, dem ..." ends a verb's particle there).
struct Word {
  std::string text;
  bool afterComma = false;
  bool punctuated = false;
};

std::vector<Word> wordsOf(const std::string& text) {
  std::vector<Word> words;
  bool comma = false;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    std::string word = text.substr(at, end - at);
    const bool endsInComma = !word.empty() && word.back() == ',';
    bool punctuated = false;
    while (!word.empty() && std::string_view(",.;:!?()\"").find(word.back()) != std::string_view::npos) {
      word.pop_back();
      punctuated = true;
    }
    while (!word.empty() && std::string_view("(\"").find(word.front()) != std::string_view::npos) word.erase(0, 1);
    if (!word.empty()) words.push_back({word, comma, punctuated});
    comma = endsInComma;
    at = end + 1;
  }
  return words;
}

bool smallLetter(const std::string& word) {
  return !word.empty() && (std::islower(static_cast<unsigned char>(word[0])) != 0 || word.starts_with("ä") ||
                           word.starts_with("ö") || word.starts_with("ü"));
}

// Each preposition of the text that stands before an article German contracts with it, or before an article or an
// adjective of a case the preposition does not take; empty when there is none.
std::vector<std::string> prepositionFaults(const std::string& text) {
  static const std::map<std::string, std::string> kContracted = {{"von dem", "vom"}, {"bei dem", "beim"},
                                                                 {"zu dem", "zum"},  {"zu der", "zur"},
                                                                 {"an dem", "am"},   {"in dem", "im"}};
  static const std::set<std::string> kDativeOnly = {"von",  "zu",  "bei", "mit", "aus", "nach",
                                                    "seit", "vom", "zum", "zur", "beim"};
  std::vector<std::string> faults;
  const std::vector<Word> words = wordsOf(text);
  for (std::size_t n = 0; n + 1 < words.size(); ++n) {
    if (words[n].afterComma || words[n].punctuated) continue;
    const std::string preposition = lowered(words[n].text);
    const std::string& article = words[n + 1].text;
    const std::string pair = preposition + " " + article;
    if (const auto contracted = kContracted.find(pair); contracted != kContracted.end()) {
      faults.push_back("\"" + words[n].text + " " + article + "\" is \"" + contracted->second + "\"");
      continue;
    }
    if (!kDativeOnly.contains(preposition)) continue;
    const bool nominative =
        article == "der" && n + 2 < words.size() && smallLetter(words[n + 2].text) && words[n + 2].text.ends_with("e");
    if (article == "die" || article == "das" || nominative) {
      faults.push_back("\"" + words[n].text + " " + article + (nominative ? " " + words[n + 2].text : "") +
                       "\" is not the dative");
    }
  }
  return faults;
}

TEST(GermanContractionsChecker, FindsAnUncontractedArticleOrTheWrongCaseAfterAPreposition) {
  struct Case {
    const char* text;
    bool fault;
  };
  const Case cases[] = {
      {"Der Ersatz von dem gegnerischen Schlafbären steckt den Treffer ein.", true},
      {"Der Ersatz vom gegnerischen Schlafbären steckt den Treffer ein.", false},
      {"Der Ersatz von der gegnerischen Schlammflosse steckt den Treffer ein.", false},
      {"Von dem wilden Glutküken fällt ein Blatt.", true},
      {"Dein Schnüffler findet Sinelbeere bei dem wilden Glutküken.", true},
      {"Klettdorn heftet sich an dem gegnerischen Schlafbären.", true},
      {"Klettdorn heftet sich an den gegnerischen Schlafbären.", false},
      {"Es kehrt zu der Moosmulde zurück.", true},
      {"Es kehrt zur Moosmulde zurück.", false},
      {"Er wohnt in dem Pflegegarten.", true},
      // A relative clause keeps its article.
      {"Ein Steinbruch, in dem einst Mauern gebrochen wurden.", false},
      {"Der Tag, an dem es seinen Namen bekam.", false},
      // A verb's particle before a comma is no preposition.
      {"Bitte melde dich mit dem Konto an, dem dieser Tausch gehört.", false},
      // A dative preposition before a subject phrase, or before an accusative one.
      {"Dein Schlafbär wird durch Rauhaut von der gegnerische Schlafbär verletzt.", true},
      {"Dein Schlafbär wird durch Rauhaut von das gegnerische Glutküken verletzt.", true},
      {"Eine Beere von die wilde Schlammflosse.", true},
      {"Ein Laden mit den Zirebällen von der Seite.", false},
  };
  for (const Case& c : cases) EXPECT_EQ(!prepositionFaults(c.text).empty(), c.fault) << c.text;
}

// The placeholders of the move engine's role references name the battler and the role: "targetGen", "userSubject";
// a stage line's "owner" is the possessive that opens the English sentence, its "recipient" the accusative.
std::vector<BattleRole> conventionRoles(const std::string& placeholder) {
  static const std::regex kNamed("(user|target)(Subject|Acc|Gen|Dat|Team)");
  std::smatch match;
  if (placeholder == "owner") return {BattleRole::SentenceOwner};
  if (placeholder == "recipient") return {BattleRole::Accusative};
  if (!std::regex_match(placeholder, match, kNamed)) return {};
  const std::string role = match[2];
  if (role == "Subject") return {BattleRole::Subject};
  if (role == "Acc") return {BattleRole::Accusative};
  // "targetGen" is a possessive inside the sentence in some texts and one that opens it in others.
  if (role == "Gen") return {BattleRole::Genitive, BattleRole::SentenceOwner};
  if (role == "Dat") return {BattleRole::Dative};
  return {BattleRole::Team};
}

// The battle texts whose battler the battle flow names itself after a preposition, and the role it names it in; an
// empty role is the bare battle name.
struct HandBound {
  const char* key;
  const char* placeholder;
  std::optional<BattleRole> role;
};
const HandBound kHandBound[] = {
    {"battle.ability.contact_damage", "target", BattleRole::Of},
    {"battle.ability.frisk", "target", BattleRole::At},
    {"battle.ability.intimidate", "target", BattleRole::Of},
    {"battle.ability.trace", "target", BattleRole::Of},
    {"battle.round.wish", "source", BattleRole::Of},
    {"battle.narration.sticky_barb", "name", BattleRole::Accusative},
    {"battle.ability.status.infatuation", "source", BattleRole::Accusative},
    {"battle.status.infatuated", "beloved", BattleRole::Accusative},
    {"battle.effect.captivate_failed", "name", std::nullopt},
    {"battle.effect.captivate_oblivious", "name", std::nullopt},
    {"battle.effect.gastro_acid", "name", std::nullopt},
    {"battle.effect.role_play", "target", std::nullopt},
    {"battle.effect.skill_swap", "target", std::nullopt},
};

// The placeholders a battle text names a battler by outside the move engine's role references.
const std::set<std::string> kBattlerPlaceholders = {"zevuduz", "name", "target", "user", "source", "beloved"};
// The placeholders that receive a species' name, and a place's.
const std::set<std::string> kSpeciesPlaceholders = {"zevuduz", "species", "partner"};
const std::set<std::string> kPlacePlaceholders = {"location", "destination", "room", "place", "area", "site", "region"};

const HandBound* handBound(const std::string& key, const std::string& placeholder) {
  for (const HandBound& bound : kHandBound) {
    if (key == bound.key && placeholder == bound.placeholder) return &bound;
  }
  return nullptr;
}

// A battler placeholder after a preposition in a battle text that neither the move engine's names nor the table
// above account for: which case it takes is what the test could not know.
std::vector<std::string> unclassifiedBattlers(const std::string& key, const std::string& german) {
  static const std::regex kAfterPreposition(
      "(^|[^A-Za-z])(von|vom|zu|zum|zur|in|im|ins|an|am|ans|bei|beim|auf|aus|mit|nach|für|gegen|um|über|unter|vor|"
      "hinter|neben|durch|ohne|seit|wegen) \\{([A-Za-z]+)\\}",
      std::regex::icase);
  std::vector<std::string> found;
  // Only a text with a placeholder can hold one; the pattern is tried on those alone.
  if (german.find('{') == std::string::npos) return found;
  for (auto match = std::sregex_iterator(german.begin(), german.end(), kAfterPreposition);
       match != std::sregex_iterator(); ++match) {
    const std::string placeholder = (*match)[3];
    if (kBattlerPlaceholders.contains(placeholder) && handBound(key, placeholder) == nullptr) {
      found.push_back((*match)[2].str() + " {" + placeholder + "}");
    }
  }
  return found;
}

class GermanContractions : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Localization loaded;
    loaded.loadCatalogs(kData / "locales");
    german_ = new Localization(loaded.fixedLanguage("de"));
  }
  static void TearDownTestSuite() { delete german_; }

  // The first place name whose forms begin so: a masculine, a feminine and a neuter place and a town.
  static std::string placeKey(const Localization::Catalog& catalog, const char* at, const char* to) {
    for (const auto& [key, entry] : catalog) {
      if (entry.grammar == nullptr) continue;
      const auto whereForm = entry.grammar->forms.find("at");
      const auto whitherForm = entry.grammar->forms.find("to");
      if (whereForm != entry.grammar->forms.end() && whitherForm != entry.grammar->forms.end() &&
          whereForm->second.starts_with(at) && whitherForm->second.starts_with(to)) {
        return key;
      }
    }
    return {};
  }

  static Localization* german_;
};

Localization* GermanContractions::german_ = nullptr;

// The roles the game names a battle text's placeholder in; empty for a placeholder that names no battler's phrase.
std::vector<BattleRole> placeholderRoles(const std::string& key, const std::string& placeholder) {
  if (!key.starts_with("battle.")) return {};
  if (const HandBound* bound = handBound(key, placeholder); bound != nullptr) {
    return bound->role ? std::vector<BattleRole>{*bound->role} : std::vector<BattleRole>{};
  }
  std::vector<BattleRole> roles = conventionRoles(placeholder);
  if (roles.empty() && kBattlerPlaceholders.contains(placeholder)) roles = {BattleRole::Subject};
  return roles;
}

// One way of filling a text's placeholders: the species' gender, the battler's side, a capital, the choice among a
// placeholder's roles and the place.
struct Filling {
  std::size_t gender = 0;
  std::size_t side = 0;
  bool capital = false;
  std::size_t role = 0;
  std::size_t place = 0;
};

TEST_F(GermanContractions, EveryTextSaysItsPrepositionsAsGermanDoesForEachGenderSideAndPlace) {
  const Localization::Catalog catalog = german_->catalogs()->catalog("de");
  // 443 Haidrache (masculine, a weak noun), 258 Schlammflosse (feminine), 255 Glutküken (neuter).
  const std::array<std::int32_t, 3> species = {443, 258, 255};
  for (const std::int32_t number : species) {
    ASSERT_TRUE(catalog.contains("terms.species." + std::to_string(number)));
  }
  const std::array<std::string, 4> places = {placeKey(catalog, "im ", "zum "), placeKey(catalog, "in der ", "zur "),
                                             placeKey(catalog, "im ", "ins "), placeKey(catalog, "in ", "nach ")};
  for (const std::string& place : places) ASSERT_FALSE(place.empty()) << "no place of each kind";
  std::vector<Filling> fillings;
  for (std::size_t gender = 0; gender < 3; ++gender) {
    for (std::size_t side = 0; side < 3; ++side) {
      for (const bool capital : {false, true}) {
        for (std::size_t role = 0; role < 2; ++role) {
          fillings.push_back({gender, side, capital, role, fillings.size() % places.size()});
        }
      }
    }
  }

  std::set<std::string> faults;
  std::size_t rendered = 0;
  for (const auto& [key, entry] : catalog) {
    const std::set<std::string> placeholders = placeholderNames(entry.source);
    if (key.starts_with("battle.")) {
      for (const std::string& german : entry.forms) {
        for (const std::string& unclassified : unclassifiedBattlers(key, german)) {
          faults.insert(key + ": which case does \"" + unclassified + "\" take?");
        }
      }
    }
    for (const Filling& filling : fillings) {
      Zevuduz battler;
      battler.species = species[filling.gender];
      const BattlerLabel label{battleName(battler, 0, false), filling.side == 0, filling.side == 1,
                               zevuduzTerm(battler)};
      const std::string& place = places[filling.place];
      LocalizedMessage message{.key = key};
      bool named = false;
      for (const std::string& placeholder : placeholders) {
        const std::vector<BattleRole> roles = placeholderRoles(key, placeholder);
        const bool asksPlace =
            entry.grammar != nullptr && entry.grammar->cases.contains(placeholder) &&
            (entry.grammar->cases.at(placeholder) == "at" || entry.grammar->cases.at(placeholder) == "to");
        if (!roles.empty()) {
          const BattleRole role = roles[filling.role % roles.size()];
          message.arguments[placeholder] = battlerRolePhrase(label, role, filling.capital).render(*german_);
          named = true;
        } else if (kPlacePlaceholders.contains(placeholder) || asksPlace) {
          message.arguments[placeholder] = localizedTerm(*german_, place);
          message.terms[placeholder] = place;
          named = true;
        } else if (kSpeciesPlaceholders.contains(placeholder) || kBattlerPlaceholders.contains(placeholder)) {
          message.arguments[placeholder] = battleName(battler, 0, false).render(*german_);
          message.terms[placeholder] = zevuduzTerm(battler);
          named = true;
        } else if (placeholder == "count" && !entry.sourcePlural.empty()) {
          message.count = filling.role == 0 ? 1 : 2;
        } else {
          message.arguments[placeholder] = "7";
        }
      }
      if (!entry.sourcePlural.empty() && !message.count) message.count = filling.role == 0 ? 1 : 2;
      const std::string text = german_->format(message);
      ++rendered;
      for (const std::string& fault : prepositionFaults(text)) faults.insert(key + ": " + fault + ": " + text);
      // A text that names no species, battler or place reads the same every time.
      if (!named && entry.sourcePlural.empty()) break;
    }
  }
  EXPECT_GT(rendered, catalog.size()) << "the catalog's texts were not rendered";
  std::string listed;
  for (const std::string& fault : faults) listed += "\n" + fault;
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << listed;
}

// Whether the text at `at` opens a sentence: only blanks before it, or the end of a sentence (or an opening quote)
// and blanks.
bool opensSentence(const std::string& text, std::size_t at) {
  std::size_t before = at;
  while (before > 0 && text[before - 1] == ' ') --before;
  if (before == 0) return true;
  for (const std::string_view end : {".", "!", "?", ":", "\n", "„", "“", "\""}) {
    if (std::string_view(text).substr(0, before).ends_with(end)) return true;
  }
  return false;
}

// The placeholders that open a sentence of the text: the game fills a battler's phrase there with its capital.
std::set<std::string> sentenceOpeners(const std::string& text) {
  std::set<std::string> found;
  for (const std::string& name : placeholderNames(text)) {
    const std::string marked = "{" + name + "}";
    for (std::size_t at = text.find(marked); at != std::string::npos; at = text.find(marked, at + 1)) {
      if (opensSentence(text, at)) found.insert(name);
    }
  }
  return found;
}

TEST(GermanSubjectsChecker, TellsASentenceStartFromTheMiddleOfASentence) {
  struct Case {
    const char* text;
    std::size_t at;
    bool opens;
  };
  const Case cases[] = {
      {"Dein Schlafbär schläft.", 0, true},
      {" Dein Schlafbär hält durch!", 1, true},
      {"Der Regen hört auf. Der wilde Schlafbär schläft.", 20, true},
      {"Zauberschild schützt Der gegnerische Schlafbär vor Giftsaft.", 21, false},
      {"Es sah so aus, als wäre Dein Schlafbär gefangen!", 24, false},
      {"Sie ruft: „Dein Schlafbär ist dran.“", 13, true},
  };
  for (const Case& c : cases) EXPECT_EQ(opensSentence(c.text, c.at), c.opens) << c.text;
  EXPECT_EQ(sentenceOpeners("{name} is protected from Liquid Ooze by Magic Guard."), std::set<std::string>{"name"});
  EXPECT_EQ(sentenceOpeners("Magic Guard protects {name}. {other} waits."), std::set<std::string>{"other"});
}

// The game names a battler that opens the English sentence by its phrase with a capital ("Your Lefty", "The wild
// Lefty"), and the German text takes the same phrase: it must open the German sentence as well, or a capital article
// ("… schützt Der gegnerische Schlafbär …") stands in its middle. Each battle text is rendered with a masculine, a
// feminine and a neuter species on each side.
TEST_F(GermanContractions, EverySubjectPhraseWithItsCapitalOpensItsSentence) {
  const Localization::Catalog catalog = german_->catalogs()->catalog("de");
  const std::array<std::int32_t, 3> species = {443, 258, 255};
  std::set<std::string> faults;
  std::size_t checked = 0;
  for (const auto& [key, entry] : catalog) {
    if (!key.starts_with("battle.")) continue;
    const std::set<std::string> placeholders = placeholderNames(entry.source);
    for (const std::string& opener : sentenceOpeners(entry.source)) {
      const std::vector<BattleRole> roles = placeholderRoles(key, opener);
      if (std::find(roles.begin(), roles.end(), BattleRole::Subject) == roles.end()) continue;
      for (std::size_t gender = 0; gender < species.size(); ++gender) {
        for (std::size_t side = 0; side < 3; ++side) {
          Zevuduz battler;
          battler.species = species[gender];
          const BattlerLabel label{battleName(battler, 0, false), side == 0, side == 1, zevuduzTerm(battler)};
          const std::string subject = battlerRolePhrase(label, BattleRole::Subject, true).render(*german_);
          LocalizedMessage message{.key = key};
          for (const std::string& placeholder : placeholders) {
            const std::vector<BattleRole> others = placeholderRoles(key, placeholder);
            if (placeholder == opener) {
              message.arguments[placeholder] = subject;
            } else if (!others.empty()) {
              message.arguments[placeholder] = battlerRolePhrase(label, others.front(), false).render(*german_);
            } else if (kSpeciesPlaceholders.contains(placeholder) || kBattlerPlaceholders.contains(placeholder)) {
              message.arguments[placeholder] = battleName(battler, 0, false).render(*german_);
              message.terms[placeholder] = zevuduzTerm(battler);
            } else if (placeholder != "count" || entry.sourcePlural.empty()) {
              message.arguments[placeholder] = "7";
            }
          }
          if (!entry.sourcePlural.empty()) message.count = 2;
          const std::string text = german_->format(message);
          ++checked;
          for (std::size_t at = text.find(subject); at != std::string::npos; at = text.find(subject, at + 1)) {
            if (!opensSentence(text, at)) faults.insert(key + ": \"" + subject + "\" inside a sentence: " + text);
          }
        }
      }
    }
  }
  EXPECT_GT(checked, 100U) << "the battle texts were not rendered";
  std::string listed;
  for (const std::string& fault : faults) listed += "\n" + fault;
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << listed;
}

// An ordinal of a number ("bei jeder {interval}. Begegnung") writes a dot that the speech cuts the line at, as at a
// sentence's end: a text says the number some other way.
TEST_F(GermanContractions, NoPlaceholderIsWrittenAsAnOrdinal) {
  static const std::regex kOrdinal(
      "(^|[^A-Za-zäöüß])(jede|jeder|jedem|jeden|jedes|der|die|das|dem|den|des|am|im|zum|vom|beim) "
      "\\{(interval|count|number|rank|round|turn|times|steps)\\}\\.",
      std::regex::icase);
  const Localization::Catalog catalog = german_->catalogs()->catalog("de");
  std::vector<std::string> faults;
  for (const auto& [key, entry] : catalog) {
    for (const std::string& german : entry.forms) {
      if (german.find('{') != std::string::npos && std::regex_search(german, kOrdinal)) {
        faults.push_back(key + ": " + german);
      }
    }
  }
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

}  // namespace
}  // namespace yorl::german_contractions_test
