// Message catalog files for content tests: one English (and optionally German) catalog of plain keys.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/localization.h"
#include "temp_folder.h"

namespace yorl::testing {

using CatalogTexts = std::vector<std::pair<std::string, std::string>>;

inline std::string catalogDocument(const std::string& language, const CatalogTexts& texts,
                                   const std::string& domain = "world") {
  nlohmann::json root = {{"schema", 1}, {"pluralRule", "one-other"}, {"domain", domain}, {"language", language}};
  root["messages"] = nlohmann::json::object();
  for (const auto& [key, text] : texts) {
    root["messages"][key] = {{"source", text}, {"forms", {text}}};
  }
  return root.dump();
}

// Writes "locales/en.json" (and "locales/de.json" when German texts are given) into the folder.
inline void writeCatalogs(const TempFolder& folder, const CatalogTexts& english, const CatalogTexts& german = {}) {
  folder.write("locales/en.json", catalogDocument("en", english));
  if (!german.empty()) {
    nlohmann::json root = nlohmann::json::parse(catalogDocument("de", german));
    // A German entry names its English source text.
    for (const auto& [key, text] : german) {
      for (const auto& [englishKey, englishText] : english) {
        if (englishKey == key) {
          root["messages"][key]["source"] = englishText;
        }
      }
    }
    folder.write("locales/de.json", root.dump());
  }
}

inline Localization loadedLocalization(const TempFolder& folder) {
  Localization localization;
  localization.loadCatalogs(folder.path("locales"));
  return localization;
}

}  // namespace yorl::testing
