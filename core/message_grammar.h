// The grammar a catalog message may carry: a term's gender and forms, and how a message follows the terms it names.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace yorl {

enum class GrammaticalGender { masculine, feminine, neuter };

// The forms of a term a message may ask for, beside the term's own text:
// "accusative" and "dative": the noun after an article in that case where it is not its own text (a weak noun:
// "Haidrachen"); "at" and "to": a place with its preposition and article, where ("in der Kupfermine") and
// whither ("in die Kupfermine", "nach Lindau").
inline constexpr std::array<std::string_view, 4> kTermFormNames = {"accusative", "dative", "at", "to"};

// A message's "grammar" member, read and checked. A term (a species, a room) states its gender and forms; a sentence
// names, by placeholder, the form each term it names takes, and may have forms of its own for each gender of one.
//   {"gender": "m", "accusative": "Haidrachen", "dative": "Haidrachen"}
//   {"at": "in der Kupfermine", "to": "in die Kupfermine"}
//   {"cases": {"name": "dative"}, "agree": {"name": {"f": ["der gegnerischen {name}"]}}}
struct MessageGrammar {
  std::optional<GrammaticalGender> gender;
  // The term's forms by their name in kTermFormNames.
  std::map<std::string, std::string, std::less<>> forms;
  // The form each named term takes in this message, by placeholder.
  std::map<std::string, std::string, std::less<>> cases;
  // The placeholder whose term's gender chooses among the message's forms; empty when none does.
  std::string agreeWith;
  // The message's forms for a term of that gender; a gender without forms here keeps the message's own.
  std::map<GrammaticalGender, std::vector<std::string>> agreeingForms;
};

// The grammar of the entry under `key`, whose source has the placeholders given and which has `formCount` forms.
// std::invalid_argument "Invalid localization grammar of <key>: <reason>" for a value that breaks a rule.
std::shared_ptr<const MessageGrammar> readMessageGrammar(std::string_view key, const nlohmann::json& value,
                                                         const std::set<std::string>& placeholders,
                                                         std::size_t formCount);

// "m", "f", "n" to a gender; nothing for any other text.
std::optional<GrammaticalGender> genderOfCode(std::string_view code);

}  // namespace yorl
