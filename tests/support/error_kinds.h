// Every kind of exception that carries no words for the player, each raised the way its library raises it, and the
// game's sentence a player hears for any of them in each language.
#pragma once

#include <filesystem>
#include <map>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/localization.h"

namespace yorl::test {

struct ErrorKind {
  const char* name;
  // Throws the exception; never returns.
  void (*raise)();
};

inline const std::vector<ErrorKind>& errorKinds() {
  static const std::vector<ErrorKind> kinds = {
      {"json parse error", [] { [[maybe_unused]] const nlohmann::json never = nlohmann::json::parse("{\"a\":"); }},
      {"json type error", [] { (void)nlohmann::json::parse("[1]").at("key"); }},
      {"filesystem error", [] { (void)std::filesystem::file_size("/nonexistent/orvane-test-file"); }},
      {"system error", [] { throw std::system_error(std::make_error_code(std::errc::permission_denied), "open"); }},
      {"bad_alloc", [] { throw std::bad_alloc(); }},
      {"out_of_range from map::at", [] { (void)std::map<int, int>().at(1); }},
      {"invalid_argument from stoi", [] { (void)std::stoi("x"); }},
      {"plain English runtime_error", [] { throw std::runtime_error("Trading is not available in this version."); }},
  };
  return kinds;
}

// The shipped catalogs, loaded once.
inline const Localization& shippedWords() {
  static const Localization loaded = [] {
    Localization localization;
    localization.loadCatalogs(std::filesystem::path(ORVANE_DATA_DIR) / "locales");
    return localization;
  }();
  return loaded;
}

// The sentence of the shipped catalogs for an error without words for the player.
struct UnexplainedWords {
  const char* language;
  const char* sentence;
};

inline constexpr UnexplainedWords kUnexplainedWords[] = {
    {"en", "The game could not finish this. The session log names the cause."},
    {"de", "Das Spiel konnte das nicht zu Ende führen. Das Sitzungsprotokoll nennt die Ursache."},
};

}  // namespace yorl::test
