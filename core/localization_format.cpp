// Formatting of messages: translation choice, plural form, count and nested arguments.
#include <stdexcept>

#include "core/localization.h"

namespace yorl {

std::string Localization::format(const LocalizedMessage& message, unsigned depth) const {
  if (depth > kLocalizationNestingLimit) throw std::invalid_argument("Localization nesting too deep");

  const std::string* english = &message.fallback;
  const std::string* englishPlural = &message.pluralFallback;
  if (message.fallback.empty()) {
    const Entry* source = catalogs_->find("en", message.key);
    if (source == nullptr) throw std::invalid_argument("Unknown localization context: " + message.key);
    english = &source->source;
    englishPlural = &source->sourcePlural;
  }

  // A translation made from another English text is out of date: show the English text.
  const Entry* translation = catalogs_->find(language_, message.key);
  if (translation != nullptr && (translation->source != *english || translation->sourcePlural != *englishPlural)) {
    translation = nullptr;
  }

  std::size_t form = 0;
  if (!englishPlural->empty()) {
    if (!message.count) throw std::invalid_argument("Missing localization count");
    form = *message.count == 1 ? 0 : 1;
  }
  const std::string& pattern =
      translation != nullptr ? translation->forms.at(form) : (form == 0 ? *english : *englishPlural);

  std::map<std::string, std::string> arguments = message.arguments;
  if (message.count) {
    if (arguments.count("count") != 0) throw std::invalid_argument("Duplicate localization count");
    arguments.emplace("count", std::to_string(*message.count));
  }
  for (const auto& [name, nested] : message.nestedArguments) {
    if (!nested || arguments.count(name) != 0) throw std::invalid_argument("Invalid nested localization argument");
    arguments.emplace(name, format(*nested, depth + 1));
  }
  return substitutePlaceholders(pattern, arguments);
}

std::string Localization::text(std::string key, std::string fallback,
                               std::map<std::string, std::string> arguments) const {
  LocalizedMessage message;
  message.key = std::move(key);
  message.fallback = std::move(fallback);
  message.arguments = std::move(arguments);
  return format(message, 0);
}

}  // namespace yorl
