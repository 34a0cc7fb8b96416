// The check of the German species names' grammar against the species the content holds.
#include "content/german_term_grammar.h"

#include <stdexcept>
#include <string>

#include "core/term_keys.h"

namespace yorl {

void checkGermanSpeciesGrammar(const Database& database) {
  for (const auto& [number, species] : database.species) {
    const std::string key = speciesTerm(number);
    const Localization::Entry* german = database.localization.catalogs()->find("de", key);
    if (german != nullptr && (german->grammar == nullptr || !german->grammar->gender)) {
      throw std::runtime_error("The German name " + key + " has no grammatical gender");
    }
  }
}

}  // namespace yorl
