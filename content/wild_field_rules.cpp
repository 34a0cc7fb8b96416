// Wild genes and held items shaped by the lead, and the item constant mapping of the built-in item table.
#include "content/wild_field_rules.h"

#include <optional>
#include <stdexcept>

#include "content/gen4/tables.h"
#include "content/zevuduz_rules.h"

namespace yorl {
namespace {

// Rolls the genes and held item of a wild Zevuduz from the caller's Random, and turns built-in
// item constants into item names. The ability numbers below are compared with the lead's ability
// only while `lead.none` is clear.
constexpr std::int32_t kCompoundEyes = 14;
constexpr std::int32_t kSynchronize = 28;
constexpr std::int32_t kCuteCharm = 56;

// Rows standing for the item itself, and older names standing for a newer constant (such as an old berry).
constexpr std::uint32_t kItemItself = 0;
constexpr std::uint32_t kOlderName = 1;

// A row without data never matches, even when its kind and constant do.
bool mapsConstant(const gen4::ItemData& row, std::uint32_t kind, std::string_view constant) {
  return row.kind == kind && row.hasData && row.constant == constant;
}

}  // namespace

Zevuduz rollWildPersonality(std::int32_t species, std::uint32_t trainerId, Random& random, const FieldLead& lead,
                            std::int32_t form) {
  const gen4::SpeciesData* data = gen4::findSpeciesData(species);
  if (data == nullptr) {
    throw std::invalid_argument("invalid wild species");
  }
  const std::int32_t ratio = data->genderRatio;
  std::optional<Gender> wantedGender;
  // The draw stands last, so it is spent only when the other conditions hold, and it succeeds two
  // times in three. Ratios outside 1 to 253 leave no choice of gender; asking for one there could
  // keep the loop below from ending.
  if (ratio >= 1 && ratio <= 253 && !lead.none && lead.ability == kCuteCharm && lead.gender != Gender::Genderless &&
      random.nextInRange(0, 2) > 0) {
    wantedGender = lead.gender == Gender::Male ? Gender::Female : Gender::Male;
  }
  std::int32_t wantedNature = 0;
  // A failed draw falls through to the ordinary nature draw, which can still hit the lead's
  // nature: 1/2 + 1/2 * 1/25 = 52% in total.
  if (!lead.none && lead.ability == kSynchronize && random.nextInRange(0, 1) == 0) {
    wantedNature = lead.nature;
  } else {
    wantedNature = random.nextInRange(0, 24);
  }
  // No personality has a nature outside 0 to 24, so the loop below would never end with one.
  if (wantedNature < 0 || wantedNature > 24) {
    throw std::invalid_argument("invalid lead nature");
  }
  Zevuduz genes;
  gen4::rollGenes(genes, species, trainerId, random, form);
  // Only the personality is redrawn; the other genes keep their first roll.
  while (gen4::natureOf(genes.personality) != wantedNature ||
         (wantedGender && gen4::genderFromRatio(genes.personality, ratio) != *wantedGender)) {
    // Two statements fix the order, low half first; swapping them would change the result for the
    // same random sequence. Low 0x1234 and high 0xABCD give 0xABCD1234.
    const auto low = static_cast<std::uint32_t>(random.nextInRange(0, 65535));
    const auto high = static_cast<std::uint32_t>(random.nextInRange(0, 65535));
    genes.personality = low | (high << 16);
  }
  return genes;
}

std::int32_t rollWildHeldItem(std::string_view commonItem, std::string_view rareItem, const FieldLead& lead,
                              Random& random) {
  // Drawn before the equal-items case returns, so the sequence advances the same way for every
  // species and lead.
  const std::int32_t r = random.nextInRange(0, 99);
  if (commonItem == rareItem && commonItem != "ITEM_NONE") {
    return 1;
  }
  if (!lead.none && lead.ability == kCompoundEyes) {
    // The chances of none, common and rare are 20, 60 and 20 percent here, against 45, 50 and 5
    // below. A draw of 85 gives the rare item here but the common one without the ability.
    return r < 20 ? 0 : r < 80 ? 1 : 2;
  }
  return r < 45 ? 0 : r < 95 ? 1 : 2;
}

std::string originalItemId(std::string_view constant) {
  if (constant == "ITEM_NONE") {
    return {};
  }
  // "ITEM_ORAN_BERRY" becomes "oran_berry"; a constant without the prefix is only lowercased.
  std::string candidate(constant.size() > 4 && constant.substr(0, 5) == "ITEM_" ? constant.substr(5) : constant);
  for (char& c : candidate) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  // The row whose name spells the constant wins over other rows that stand for the same constant.
  if (const gen4::ItemData* named = gen4::findItemData(candidate);
      named != nullptr && mapsConstant(*named, kItemItself, constant)) {
    return candidate;
  }
  // All rows standing for the item itself are tried before any older name; within a kind the first
  // row in table order wins.
  for (const std::uint32_t kind : {kItemItself, kOlderName}) {
    for (const gen4::ItemData& row : gen4::allItemData()) {
      if (mapsConstant(row, kind, constant)) {
        return std::string(row.name);
      }
    }
  }
  // Thrown rather than returning an empty text, which already means "no item".
  throw std::invalid_argument("Unmapped original field item: " + std::string(constant));
}

}  // namespace yorl
