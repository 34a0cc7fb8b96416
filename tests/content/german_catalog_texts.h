// Every German text the shipped data folder holds, with its key and English source: the catalogs (with the forms a
// text has for a name of each gender) and the packages.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace yorl::testing {

struct GermanText {
  std::string key;
  std::string english;
  std::string german;
  // The catalog entry's "grammar" member (a term's forms, a sentence's cases); null when it has none.
  nlohmann::json grammar{};
};

// The catalogs' forms below locales/de and the script packages' own texts; `data` is the shipped folder.
inline std::vector<GermanText> germanCatalogTexts(const std::filesystem::path& data) {
  std::vector<GermanText> texts;
  const auto addForms = [&texts](const std::string& key, const nlohmann::json& entry) {
    const nlohmann::json grammar = entry.value("grammar", nlohmann::json());
    for (const nlohmann::json& form : entry.at("forms")) {
      texts.push_back({key, entry.at("source").get<std::string>(), form.get<std::string>(), grammar});
    }
    // A text's own forms for a name of each gender are its texts too.
    if (entry.contains("grammar") && entry.at("grammar").contains("agree")) {
      for (const auto& [placeholder, byGender] : entry.at("grammar").at("agree").items()) {
        for (const auto& [gender, forms] : byGender.items()) {
          for (const nlohmann::json& form : forms) {
            texts.push_back({key, entry.at("source").get<std::string>(), form.get<std::string>(), grammar});
          }
        }
      }
    }
  };
  for (const auto& item : std::filesystem::recursive_directory_iterator(data / "locales" / "de")) {
    if (!item.is_regular_file() || item.path().extension() != ".json") continue;
    std::ifstream in(item.path(), std::ios::binary);
    const nlohmann::json document = nlohmann::json::parse(in);
    for (const auto& [key, entry] : document.at("messages").items()) addForms(key, entry);
  }
  // A package keeps each text as {"source", "forms"} under its key, the English forms beside the German ones.
  std::ifstream in(data / "script_packages.json", std::ios::binary);
  const std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
    if (!node.is_object()) {
      if (node.is_array())
        for (const nlohmann::json& child : node) walk(child);
      return;
    }
    for (const auto& [key, child] : node.items()) {
      if (child.is_object() && child.contains("source") && child.contains("forms") && child.at("forms").is_array() &&
          !child.at("forms").empty() && child.at("forms")[0].is_string() &&
          child.at("forms")[0].get<std::string>() != child.at("source").get<std::string>()) {
        addForms(key, child);
      } else {
        walk(child);
      }
    }
  };
  walk(nlohmann::json::parse(in));
  return texts;
}

}  // namespace yorl::testing
