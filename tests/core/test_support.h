// Helpers shared by the core tests: temporary folders and catalog documents.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace yorl::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::random_device device;
    path_ = std::filesystem::temp_directory_path() / ("orvane-core-" + std::to_string(device()) + std::to_string(device()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  std::filesystem::path write(const std::filesystem::path& relative, std::string_view bytes) const {
    const auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
  }

 private:
  std::filesystem::path path_;
};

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

}  // namespace yorl::test
