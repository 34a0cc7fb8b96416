// One catalog message as data: key, English texts, arguments and count, formatted later.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace yorl {

// Nothing is checked when a message is built; names, count and nesting are checked when
// it is formatted. Copies share their nested messages.
struct LocalizedMessage {
  std::string key{};
  // English singular text; when empty the English catalog supplies both English texts.
  std::string fallback{};
  // English plural text; empty when the message has no plural.
  std::string pluralFallback{};
  std::map<std::string, std::string> arguments{};
  // Each nested message is formatted first, in the same language, and its text is the value.
  std::map<std::string, std::shared_ptr<const LocalizedMessage>> nestedArguments{};
  // Chooses the plural form and is offered as the argument "count".
  std::optional<std::uint64_t> count{};
  // The catalog key of the term (a species, a room) an argument names, by argument: a translation's grammar may
  // follow the term's gender and take its forms. A nickname names its species' term.
  std::map<std::string, std::string> terms{};
};

}  // namespace yorl
