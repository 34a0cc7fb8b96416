// Formatting of messages: translation choice, plural form, count and nested arguments, and lists.
#include <stdexcept>

#include "core/localization.h"
#include "platform/list_words.h"

namespace yorl {

namespace {

// The grammar of the term an argument names, in the language given; null when the message names no term for it or
// the term has no grammar there.
const MessageGrammar* termGrammar(const Localization::Catalogs& catalogs, std::string_view language,
                                  const LocalizedMessage& message, const std::string& argument,
                                  const Localization::Entry** term = nullptr) {
  const auto key = message.terms.find(argument);
  if (key == message.terms.end()) return nullptr;
  const Localization::Entry* entry = catalogs.find(language, key->second);
  if (term != nullptr) *term = entry;
  return entry == nullptr ? nullptr : entry->grammar.get();
}

// Puts the form the grammar asks for in place of each argument that names a term. A noun keeps its text where it
// has no form of its own for the case, and so does a name that is not the term's text (a nickname); a place has no
// such fallback: a text that asks for "in der ..." cannot say the bare name.
void applyTermForms(const Localization::Catalogs& catalogs, std::string_view language, const MessageGrammar& grammar,
                    const LocalizedMessage& message, std::map<std::string, std::string>& arguments) {
  for (const auto& [argument, form] : grammar.cases) {
    const auto value = arguments.find(argument);
    if (value == arguments.end()) continue;  // the substitution names what is missing
    const Localization::Entry* term = nullptr;
    const MessageGrammar* termForms = termGrammar(catalogs, language, message, argument, &term);
    if (termForms != nullptr && term->forms.front() == value->second) {
      if (const auto found = termForms->forms.find(form); found != termForms->forms.end()) {
        value->second = found->second;
        continue;
      }
    }
    if (form == "at" || form == "to") {
      throw std::invalid_argument("Missing localization term form: " + form + " of " + argument);
    }
  }
}

}  // namespace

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
  const MessageGrammar* grammar = translation != nullptr ? translation->grammar.get() : nullptr;
  const std::string* pattern =
      translation != nullptr ? &translation->forms.at(form) : (form == 0 ? english : englishPlural);
  if (grammar != nullptr && !grammar->agreeWith.empty()) {
    const MessageGrammar* term = termGrammar(*catalogs_, language_, message, grammar->agreeWith);
    if (term != nullptr && term->gender) {
      if (const auto forms = grammar->agreeingForms.find(*term->gender); forms != grammar->agreeingForms.end()) {
        pattern = &forms->second.at(form);
      }
    }
  }

  std::map<std::string, std::string> arguments = message.arguments;
  if (message.count) {
    if (arguments.count("count") != 0) throw std::invalid_argument("Duplicate localization count");
    arguments.emplace("count", std::to_string(*message.count));
  }
  for (const auto& [name, nested] : message.nestedArguments) {
    if (!nested || arguments.count(name) != 0) throw std::invalid_argument("Invalid nested localization argument");
    arguments.emplace(name, format(*nested, depth + 1));
  }
  if (grammar != nullptr) applyTermForms(*catalogs_, language_, *grammar, message, arguments);
  return substitutePlaceholders(*pattern, arguments);
}

std::string Localization::text(std::string key, std::string fallback, std::map<std::string, std::string> arguments,
                               std::map<std::string, std::string> terms) const {
  LocalizedMessage message;
  message.key = std::move(key);
  message.fallback = std::move(fallback);
  message.arguments = std::move(arguments);
  message.terms = std::move(terms);
  return format(message, 0);
}

std::string Localization::countedText(std::string key, std::string singular, std::string plural, std::uint64_t count,
                                      std::map<std::string, std::string> arguments) const {
  LocalizedMessage message;
  message.key = std::move(key);
  message.fallback = std::move(singular);
  message.pluralFallback = std::move(plural);
  message.count = count;
  message.arguments = std::move(arguments);
  return format(message, 0);
}

std::string Localization::list(const std::vector<std::string>& items) const {
  std::string joined = platform::listWords(language_, items);
  // Where ICU cannot join them the items still stand, each after a comma.
  if (joined.empty()) {
    for (const std::string& item : items) joined += (joined.empty() ? "" : ", ") + item;
  }
  return joined;
}

}  // namespace yorl
