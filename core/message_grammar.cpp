// Reading and checking the "grammar" member of a catalog message.
#include "core/message_grammar.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/message_format.h"

namespace yorl {

namespace {

// Turns the JSON grammar of one message into a MessageGrammar, or throws at the first broken rule.
// readMessageGrammar walks the members, stores gender and term forms itself, and passes the same
// object to helpers that fill in the cases and the agreeing forms. Both helpers check names
// against the placeholder set the caller supplies. The object is handed out, as const, only after
// every member has passed, so a partly read grammar never reaches the caller.
bool isTermFormName(std::string_view name) {
  return std::find(kTermFormNames.begin(), kTermFormNames.end(), name) != kTermFormNames.end();
}

// Throws the grammar error of the entry with the reason given.
[[noreturn]] void refuseGrammar(std::string_view key, const std::string& reason) {
  throw std::invalid_argument("Invalid localization grammar of " + std::string(key) + ": " + reason);
}

std::string quotedText(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Rethrows a template fault as a grammar error, so the message gives the entry's key and the
// faulty text along with the scanner's reason. refuseGrammar does not return, so nothing needs to
// follow the catch.
std::set<std::string> grammarPlaceholders(std::string_view key, const std::string& text) {
  try {
    return placeholderNames(text);
  } catch (const std::invalid_argument& error) {
    refuseGrammar(key, quotedText(text) + ": " + error.what());
  }
}

void readCases(std::string_view key, const nlohmann::json& cases, const std::set<std::string>& placeholders,
               MessageGrammar& grammar) {
  if (!cases.is_object()) refuseGrammar(key, "\"cases\" is not an object");
  for (const auto& [name, form] : cases.items()) {
    if (!placeholders.contains(name))
      refuseGrammar(key, "\"cases\" names " + quotedText(name) + ", which the text lacks");
    // The type test must come first: get_ref throws the JSON library's own type error on a value
    // that is not a string.
    if (!form.is_string() || !isTermFormName(form.get_ref<const std::string&>())) {
      refuseGrammar(key, "the case of " + quotedText(name) + " is not one of accusative, dative, at, to");
    }
    grammar.cases.emplace(name, form.get<std::string>());
  }
}

void readAgreement(std::string_view key, const nlohmann::json& agree, const std::set<std::string>& placeholders,
                   std::size_t formCount, MessageGrammar& grammar) {
  // The size test also guards the begin() calls below, since an empty object has no first entry to
  // read.
  if (!agree.is_object() || agree.size() != 1) refuseGrammar(key, "\"agree\" names not exactly one placeholder");
  const std::string& name = agree.begin().key();
  const nlohmann::json& byGender = agree.begin().value();
  if (!placeholders.contains(name))
    refuseGrammar(key, "\"agree\" names " + quotedText(name) + ", which the text lacks");
  if (!byGender.is_object() || byGender.empty()) refuseGrammar(key, "\"agree\" gives no forms for " + quotedText(name));
  for (const auto& [code, forms] : byGender.items()) {
    const std::optional<GrammaticalGender> gender = genderOfCode(code);
    if (!gender) refuseGrammar(key, "\"agree\" has forms for " + quotedText(code) + ", which is not m, f or n");
    // With a formCount of 2, {"f": ["one text"]} is refused: a gender that is listed must supply
    // as many forms as the message has.
    if (!forms.is_array() || forms.size() != formCount) {
      refuseGrammar(key, "the " + quotedText(code) + " forms are not " + std::to_string(formCount) + " texts");
    }
    std::vector<std::string> texts;
    for (const nlohmann::json& form : forms) {
      if (!form.is_string() || form.get_ref<const std::string&>().empty()) {
        refuseGrammar(key, "the " + quotedText(code) + " forms hold something other than a text");
      }
      // Compares sets, so a form may reorder or repeat placeholders but may not drop or add one.
      if (grammarPlaceholders(key, form.get<std::string>()) != placeholders) {
        refuseGrammar(key, "the " + quotedText(code) + " form " + quotedText(form.get<std::string>()) +
                               " has other placeholders than the text");
      }
      texts.push_back(form.get<std::string>());
    }
    grammar.agreeingForms.emplace(*gender, std::move(texts));
  }
  // Copies the name, which until here is only a reference into the caller's JSON.
  grammar.agreeWith = name;
}

}  // namespace

std::optional<GrammaticalGender> genderOfCode(std::string_view code) {
  if (code == "m") return GrammaticalGender::masculine;
  if (code == "f") return GrammaticalGender::feminine;
  if (code == "n") return GrammaticalGender::neuter;
  return std::nullopt;
}

std::shared_ptr<const MessageGrammar> readMessageGrammar(std::string_view key, const nlohmann::json& value,
                                                         const std::set<std::string>& placeholders,
                                                         std::size_t formCount) {
  if (!value.is_object()) refuseGrammar(key, "the grammar is not an object");
  auto grammar = std::make_shared<MessageGrammar>();
  for (const auto& [member, item] : value.items()) {
    if (member == "gender") {
      // A value that is not a string becomes an empty optional, so the next line refuses it
      // together with unknown codes.
      grammar->gender = item.is_string() ? genderOfCode(item.get_ref<const std::string&>()) : std::nullopt;
      if (!grammar->gender) refuseGrammar(key, "the gender " + item.dump() + " is not \"m\", \"f\" or \"n\"");
    } else if (isTermFormName(member)) {
      // The form is scanned as a template, so a literal brace in it must be doubled; it is stored
      // as written, with the doubling kept. A malformed brace throws from inside
      // grammarPlaceholders, with the scanner's reason.
      if (!item.is_string() || item.get_ref<const std::string&>().empty() ||
          !grammarPlaceholders(key, item.get<std::string>()).empty()) {
        refuseGrammar(key, "the form " + quotedText(member) + " is not a text without placeholders");
      }
      grammar->forms.emplace(member, item.get<std::string>());
    } else if (member == "cases") {
      readCases(key, item, placeholders, *grammar);
    } else if (member == "agree") {
      readAgreement(key, item, placeholders, formCount, *grammar);
    } else {
      refuseGrammar(key, "unknown member " + quotedText(member));
    }
  }
  return grammar;
}

}  // namespace yorl
