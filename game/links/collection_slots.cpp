// Slot labels and fingerprints of a picked Zevuduz.
#include "game/links/collection_slots.h"

#include <map>
#include <utility>

#include "content/zevuduz.h"
#include "core/localization.h"
#include "game/base/terms.h"

namespace yorl {

namespace {

// Builds slot labels for rows and a text fingerprint of one Zevuduz. Labels are worded only when a
// row is given a localization, from the copy that the row holds. The fingerprint joins numbers and
// quoted strings, each led by a space. Quotes and backslashes inside a string are escaped, so a
// nickname containing a quote or a space cannot pass for two fields.
void appendQuoted(std::string& out, const std::string& text) {
  out += " \"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
}

template <class Number>
void appendNumber(std::string& out, Number value) {
  out += ' ';
  out += std::to_string(value);
}

}  // namespace

// Index 0 reads as slot 1.
std::string collectionSlotLabel(const Zevuduz& zevuduz, bool box, std::size_t index, const Localization& localization) {
  std::map<std::string, std::string> arguments{{"zevuduz", localizedZevuduzName(localization, zevuduz, false)},
                                               {"slot", std::to_string(index + 1)}};
  return box ? localization.text("memories.partner.box", "{zevuduz}, Box slot {slot}", std::move(arguments))
             : localization.text("care.partner", "{zevuduz}, team slot {slot}", std::move(arguments));
}

std::vector<LocalizedText> collectionSlotLabels(const std::vector<Zevuduz>& collection, bool box) {
  std::vector<LocalizedText> rows;
  rows.reserve(collection.size());
  for (std::size_t index = 0; index < collection.size(); ++index) {
    rows.emplace_back([copy = collection[index], box, index](const Localization& localization) {
      return collectionSlotLabel(copy, box, index, localization);
    });
  }
  return rows;
}

// Compares as a whole: losing a single HP already gives a different string. Adding, dropping or
// reordering a field changes the result for every Zevuduz.
std::string zevuduzFingerprint(const Zevuduz& z) {
  std::string out = std::to_string(z.species);
  // The braced list needs all its fields to have one and the same type, or the loop does not
  // compile.
  for (const std::int32_t value :
       {z.level, z.experience, z.hp, z.eggSteps, z.daycareLevel, z.friendship, z.status, z.statusTurns}) {
    appendNumber(out, value);
  }
  for (const std::string* text : {&z.nickname, &z.caughtPlace, &z.heldItem, &z.pendingMove, &z.lastMove}) {
    appendQuoted(out, *text);
  }
  out += z.pendingEvolution ? " 1" : " 0";
  // No count is written: the entries are quoted and the number after them is not, which marks
  // where the list ends.
  for (const std::string& move : z.pendingMoves) appendQuoted(out, move);
  appendNumber(out, z.personality);
  appendNumber(out, z.trainerId);
  appendNumber(out, z.form);
  for (const auto* values : {&z.appliedEV, &z.iv, &z.ev}) {
    for (const std::int32_t value : *values) appendNumber(out, value);
  }
  for (const ZevuduzMove& move : z.moves) {
    appendQuoted(out, move.id);
    appendNumber(out, move.pp);
    appendNumber(out, move.ppUps);
  }
  return out;
}

}  // namespace yorl
