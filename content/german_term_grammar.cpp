// The check of the German species and place names' grammar against the species and places the content holds.
#include "content/german_term_grammar.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/term_keys.h"

namespace yorl {

namespace {

// The place forms the German sentences ask for, each with the first sentence (by key) that asks it. A sentence
// names its places by placeholder, not by kind: a form asked of any place is asked of every place.
std::map<std::string, std::string> askedPlaceForms(const Localization::Catalogs& catalogs) {
  std::map<std::string, std::string> asked;
  catalogs.forEachEntry("de", [&asked](const std::string& key, const Localization::Entry& entry) {
    if (entry.grammar == nullptr) return;
    for (const auto& [placeholder, form] : entry.grammar->cases) {
      if (form != "at" && form != "to") continue;
      const auto [known, added] = asked.emplace(form, key);
      if (!added && key < known->second) known->second = key;
    }
  });
  return asked;
}

}  // namespace

void checkGermanSpeciesGrammar(const Database& database) {
  for (const auto& [number, species] : database.species) {
    const std::string key = speciesTerm(number);
    const Localization::Entry* german = database.localization.catalogs()->find("de", key);
    if (german != nullptr && (german->grammar == nullptr || !german->grammar->gender)) {
      throw std::runtime_error("The German name " + key + " has no grammatical gender");
    }
  }
}

void checkGermanPlaceGrammar(const Database& database) {
  const Localization::Catalogs& catalogs = *database.localization.catalogs();
  const std::map<std::string, std::string> asked = askedPlaceForms(catalogs);
  if (asked.empty()) return;
  std::vector<std::string> places;
  for (const auto& [room, map] : database.maps) places.push_back(roomTerm(room));
  for (const auto& [region, atlasRegion] : database.atlasRegions) places.push_back(atlasRegionTerm(region));
  for (const auto& [route, numbered] : database.routes) places.push_back(routeTerm(route));
  for (const std::string& key : places) {
    const Localization::Entry* german = catalogs.find("de", key);
    if (german == nullptr) continue;
    for (const auto& [form, sentence] : asked) {
      if (german->grammar == nullptr || !german->grammar->forms.contains(form)) {
        throw std::runtime_error("The German place name " + key + " has no \"" + form + "\" form, which " + sentence +
                                 " asks for");
      }
    }
  }
}

}  // namespace yorl
