// Helpers shared by the core tests: temporary folders and catalog documents.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/temp_folder.h"

namespace yorl::test {

// One message of a catalog document.
struct CatalogMessage {
  std::string key;
  std::string source;
  std::vector<std::string> forms;
  std::string sourcePlural = {};
};

// A valid catalog document (schema 1, "one-other") holding the given messages.
inline std::string catalogDocument(std::string_view domain, std::string_view language,
                                   const std::vector<CatalogMessage>& messages) {
  nlohmann::json root = {{"schema", 1}, {"pluralRule", "one-other"}, {"domain", domain}, {"language", language}};
  root["messages"] = nlohmann::json::object();
  for (const auto& message : messages) {
    nlohmann::json entry = {{"source", message.source}, {"forms", message.forms}};
    if (!message.sourcePlural.empty()) entry["sourcePlural"] = message.sourcePlural;
    root["messages"][message.key] = entry;
  }
  return root.dump();
}

// The text of the std::invalid_argument the action throws, or "no error".
inline std::string errorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
  return "no error";
}

}  // namespace yorl::test
