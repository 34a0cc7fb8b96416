// Holds the German catalogs to places named as a native speaker names them: a sentence builds a place in with the
// place's own preposition and article (its "at" or "to" form) where the English puts a preposition before it, puts no
// bare preposition before a place, and every place name has both forms, each of its own direction.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "german_catalog_texts.h"

namespace yorl::german_places_test {
namespace {

using yorl::testing::GermanText;

const std::filesystem::path kData = ORVANE_DATA_DIR;

// The placeholders that receive a place's name.
const char* const kPlacePlaceholders = "location|destination|room|place|area|site|region";

// Where a placeholder says something else than a place's name: in "Gib deine Antwort bei {location} ab." the
// location is the host with the place's form ("Moderatorin Pia in der Glockengasse"), whom "bei" names.
const std::set<std::string> kNotAPlace = {"raziz.answer_host"};

// The form the text asks of the placeholder ("at", "to"); empty when it asks none.
std::string askedForm(const GermanText& text, const std::string& placeholder) {
  if (!text.grammar.is_object() || !text.grammar.contains("cases")) return {};
  const nlohmann::json& cases = text.grammar.at("cases");
  return cases.contains(placeholder) ? cases.at(placeholder).get<std::string>() : std::string();
}

// What is wrong with the prepositions before the places of one German text; empty when nothing is. A place's name
// needs its own article after a preposition ("zum Anleger Brisalia", "in der Echogrotte"), which a placeholder
// cannot bring: the text asks for the place's form, which brings its preposition, and puts none of its own before it
// but "bis" ("bis zum Echosee", "bis nach Lindau").
std::string prepositionFault(const GermanText& text) {
  if (kNotAPlace.contains(text.key)) return {};
  static const std::regex preposition(
      std::string(R"((^|[^\w])(nach|in|bei|zu|an|auf|von|aus|vom|zum|zur|im|am|ins|beim|bis|über|durch)\s+\{()") +
      kPlacePlaceholders + R"()\})");
  // Only a text with a placeholder can hold the shape; the pattern is tried on those alone.
  if (text.german.find('{') == std::string::npos) return {};
  for (auto match = std::sregex_iterator(text.german.begin(), text.german.end(), preposition);
       match != std::sregex_iterator(); ++match) {
    const std::string word = (*match)[2];
    const std::string placeholder = (*match)[3];
    const std::string form = askedForm(text, placeholder);
    if (form.empty()) return "\"" + word + "\" before {" + placeholder + "}, whose form the text does not ask";
    if (word != "bis") return "\"" + word + "\" before {" + placeholder + "}, whose " + form + " form brings its own";
  }
  return {};
}

// What is wrong with how one German text names the places its English puts after a preposition; empty when nothing
// is. "in", "at", "near" say where a place is, "to", "into", "towards" where to: the German sentence asks for the
// place's form of that direction ("{person} ist {location}" with "at", "Du reist zurück {destination}" with "to"),
// where a label ("Ort: {location}", "Ziel: {destination}") would read like a form. An English label keeps a German
// label.
std::string directionFault(const GermanText& text) {
  if (kNotAPlace.contains(text.key)) return {};
  static const std::regex english(std::string(R"(\b(in|at|inside|near|to|into|towards|toward)\s+\{()") +
                                  kPlacePlaceholders + R"()\})");
  if (text.english.find('{') == std::string::npos) return {};
  for (auto match = std::sregex_iterator(text.english.begin(), text.english.end(), english);
       match != std::sregex_iterator(); ++match) {
    const std::string word = (*match)[1];
    const std::string placeholder = (*match)[2];
    const std::string wanted = word == "in" || word == "at" || word == "inside" || word == "near" ? "at" : "to";
    const std::string form = askedForm(text, placeholder);
    if (form != wanted) {
      return "the English puts {" + placeholder + "} after \"" + word + "\": the German asks its " + wanted +
             " form, not " + (form.empty() ? std::string("none") : "its " + form + " form");
    }
  }
  return {};
}

bool startsWithAny(const std::string& text, const std::vector<std::string>& words) {
  for (const std::string& word : words) {
    if (text.starts_with(word + " ")) return true;
  }
  return false;
}

// What is wrong with the forms of one place name; empty when nothing is, or when the text is no place name. "at" says
// where ("im Echosee", "in der Kupfermine", "in Lindau"), "to" whither ("zum Echosee", "in die Kupfermine", "nach
// Lindau"); a form that begins as the other direction does is the wrong case. ("in den", "an den" and "auf den" are
// both: "in den Dünenfeldern" and "in den Laden".)
bool isPlaceName(const std::string& key) {
  static const std::regex placeName(R"(world\.(room|atlas_regions|routes)\.[a-z0-9_]+\.name)");
  return std::regex_match(key, placeName);
}

std::string placeNameFault(const GermanText& text) {
  if (!isPlaceName(text.key)) return {};
  for (const char* form : {"at", "to"}) {
    if (!text.grammar.is_object() || !text.grammar.contains(form) || !text.grammar.at(form).is_string()) {
      return std::string("no \"") + form + "\" form";
    }
  }
  const std::string at = text.grammar.at("at").get<std::string>();
  const std::string to = text.grammar.at("to").get<std::string>();
  if (startsWithAny(at, {"nach", "zum", "zur", "zu", "ins", "ans", "aufs", "in die", "an die", "auf die"})) {
    return "the \"at\" form \"" + at + "\" says whither";
  }
  if (startsWithAny(to, {"im", "am", "beim", "bei", "in der", "in dem", "an der", "an dem", "auf der", "auf dem"})) {
    return "the \"to\" form \"" + to + "\" says where";
  }
  return {};
}

GermanText sentence(std::string english, std::string german, nlohmann::json cases = nullptr) {
  nlohmann::json grammar;
  if (!cases.is_null()) grammar["cases"] = std::move(cases);
  return {"k", std::move(english), std::move(german), std::move(grammar)};
}

GermanText placeName(nlohmann::json grammar) {
  return {"world.room.mine.name", "Copper Mine", "Kupfermine", std::move(grammar)};
}

TEST(GermanPlaces, EachFaultIsFoundWhereItIsAndOnlyThere) {
  struct Case {
    const char* name;
    std::string (*check)(const GermanText&);
    GermanText text;
    bool fault;
  };
  const Case cases[] = {
      {"a bare preposition before a place", prepositionFault,
       sentence("You travel to {destination}.", "Du reist nach {destination}."), true},
      {"the place's form", prepositionFault,
       sentence("You travel to {destination}.", "Du reist {destination}.", {{"destination", "to"}}), false},
      {"a preposition before the place's form", prepositionFault,
       sentence("You land in {destination}.", "Du landest in {destination}.", {{"destination", "at"}}), true},
      {"a contraction before a place", prepositionFault,
       sentence("{count} up to {destination}.", "{count} hoch bis zum {destination}."), true},
      {"\"bis\" before the whither form", prepositionFault,
       sentence("{count} up to {destination}.", "{count} hoch bis {destination}.", {{"destination", "to"}}), false},
      {"a label", prepositionFault, sentence("Destination: {destination}", "Ziel: {destination}"), false},
      {"a preposition before another placeholder", prepositionFault,
       sentence("Set off with {zevuduz}", "Mit {zevuduz} aufbrechen"), false},
      {"a label for a sentence's place", directionFault,
       sentence("You travel back to {destination}.", "Du reist zurück. Ziel: {destination}."), true},
      {"a place named as a where", directionFault, sentence("{person} at {location}.", "{person}, Ort: {location}."),
       true},
      {"the form of the other direction", directionFault,
       sentence("You travel back to {destination}.", "Du bist zurück {destination}.", {{"destination", "at"}}), true},
      {"each place in its own direction", directionFault,
       sentence("Takes you to {destination} in {region}.", "Bringt dich {destination} {region}.",
                {{"destination", "to"}, {"region", "at"}}),
       false},
      {"an English label", directionFault, sentence("{name}. Location: {location}.", "{name}. Ort: {location}."),
       false},
      {"a place name with both forms", placeNameFault,
       placeName({{"at", "in der Kupfermine"}, {"to", "in die Kupfermine"}}), false},
      {"a town's forms", placeNameFault, placeName({{"at", "in Lindau"}, {"to", "nach Lindau"}}), false},
      {"a dative plural after \"in den\"", placeNameFault,
       placeName({{"at", "in den Dünenfeldern"}, {"to", "zu den Dünenfeldern"}}), false},
      {"a place name without forms", placeNameFault, placeName(nullptr), true},
      {"a place name with one form", placeNameFault, placeName({{"at", "in der Kupfermine"}}), true},
      {"a where form that says whither", placeNameFault,
       placeName({{"at", "zur Kupfermine"}, {"to", "zur Kupfermine"}}), true},
      {"a whither form that says where", placeNameFault,
       placeName({{"at", "in der Kupfermine"}, {"to", "in der Kupfermine"}}), true},
      {"a text that names no place", placeNameFault,
       GermanText{"world.room.mine.base.description", "A mine.", "Eine Mine.", nullptr}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(!c.check(c.text).empty(), c.fault) << c.name << ": " << c.check(c.text);
}

TEST(GermanPlaces, ShippedTextsNameTheirPlacesWithTheirForms) {
  std::size_t places = 0;
  std::string faults;
  for (const GermanText& text : yorl::testing::germanCatalogTexts(kData)) {
    if (isPlaceName(text.key)) ++places;
    for (const auto check : {prepositionFault, directionFault, placeNameFault}) {
      const std::string fault = check(text);
      if (!fault.empty()) faults += "\n" + text.key + ": " + fault + ": " + text.german;
    }
  }
  EXPECT_GT(places, 0U) << "no catalog text is a place's name";
  EXPECT_TRUE(faults.empty()) << faults;
}

}  // namespace
}  // namespace yorl::german_places_test
