// Minimal readers of the data folder's "|" tables and catalog keys, for the host contract generator.
#pragma once

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/table_lines.h"

namespace yorl::tools {

using Row = std::vector<std::string>;

// Reads a table the way the content loader does: one row per line, one trailing carriage return dropped,
// empty lines and lines beginning with "#" skipped, fields cut at every "|".
inline std::vector<Row> readRows(const std::filesystem::path& path) {
  std::vector<Row> rows;
  readTableLines(path, [&](std::string& line) { rows.push_back(cutAtEveryBar(line)); });
  return rows;
}

// Rows of an optional table: none when the file does not exist.
inline std::vector<Row> readOptionalRows(const std::filesystem::path& path) {
  return std::filesystem::exists(path) ? readRows(path) : std::vector<Row>{};
}

// Column i (counted from 1) of a row, empty when the row is shorter.
inline const std::string& column(const Row& row, std::size_t i) {
  static const std::string empty;
  return i >= 1 && i <= row.size() ? row[i - 1] : empty;
}

// The message keys of every English catalog file under "locales".
inline std::set<std::string> englishCatalogKeys(const std::filesystem::path& locales) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(locales)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") {
      files.push_back(entry.path());
    }
  }
  std::set<std::string> keys;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    const nlohmann::json catalog = nlohmann::json::parse(in);
    if (catalog.at("language").get<std::string>() != "en") {
      continue;
    }
    for (const auto& [key, message] : catalog.at("messages").items()) {
      keys.insert(key);
    }
  }
  return keys;
}

}  // namespace yorl::tools
