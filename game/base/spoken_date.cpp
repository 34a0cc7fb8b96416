// Dates of the game's records in words, through the system's calendar library.
#include "game/base/spoken_date.h"

#include "core/localization.h"
#include "game/base/state.h"
#include "platform/date_words.h"

namespace yorl {

std::string spokenDate(const Localization& localization, std::string_view compactDate) {
  if (!parseCompactDate(compactDate)) return {};
  // The game's English is British English, whose dates read day, month, year.
  const std::string language = localization.language() == "en" ? std::string("en-GB") : localization.language();
  const auto number = [compactDate](std::size_t from, std::size_t count) {
    return std::stoi(std::string(compactDate.substr(from, count)));
  };
  return platform::longDateWords(language, number(0, 4), number(4, 2), number(6, 2));
}

}  // namespace yorl
