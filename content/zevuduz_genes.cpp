// Genes and identity of a Zevuduz from the built-in species table: the gene roll, validity, ability and gender.
#include <stdexcept>

#include "content/gen4/tables.h"
#include "content/zevuduz_rules.h"

namespace yorl::gen4 {
namespace {

// Rolls a record's genes and derives ability and gender from its personality and the species
// table. Neither result is stored, so changing the personality can change both. Species 201 may
// have forms 0 to 27, any other species only form 0. rollGenes does not set record.species, which
// genderOf reads, so the caller must assign it.
bool isAllowedForm(std::int32_t species, std::int32_t form) {
  return species == 201 ? form >= 0 && form <= 27 : form == 0;
}

}  // namespace

void rollGenes(Zevuduz& record, std::int32_t species, std::uint32_t trainerId, Random& random, std::int32_t form) {
  if (findSpeciesData(species) == nullptr || !isAllowedForm(species, form)) {
    throw std::invalid_argument("Invalid Gen4 species or form");
  }
  // The draws run in a fixed order, low half, high half, then the IVs; reordering them would
  // change what a given random sequence produces.
  const auto low = static_cast<std::uint32_t>(random.nextInRange(0, 65535));
  const auto high = static_cast<std::uint32_t>(random.nextInRange(0, 65535));
  StatArray ivs{};
  for (std::int32_t& iv : ivs) {
    iv = random.nextInRange(0, 31);
  }
  record.ev.fill(0);
  record.appliedEV.fill(0);
  record.trainerId = trainerId;
  record.form = form;
  // Both halves are unsigned, so the shift cannot overflow a signed value: low 1 and high 2 give
  // 131073.
  record.personality = low | (high << 16);
  record.iv = ivs;
}

bool isValidZevuduzRecord(std::int32_t species, const Zevuduz& record) {
  if (findSpeciesData(species) == nullptr || !isAllowedForm(species, record.form)) {
    return false;
  }
  for (const std::int32_t iv : record.iv) {
    if (iv < 0 || iv > 31) {
      return false;
    }
  }
  return isValidTrainingValues(record.ev) && isValidTrainingValues(record.appliedEV);
}

std::int32_t abilityOf(std::int32_t species, const Zevuduz& record) {
  const SpeciesData* data = findSpeciesData(species);
  if (data == nullptr) {
    throw std::invalid_argument("Invalid Gen4 species");
  }
  // A secondAbility of 0 means the species has just one.
  return abilitySlot(record.personality, data->secondAbility != 0) == 1 ? data->secondAbility : data->firstAbility;
}

Gender genderOf(const Zevuduz& record) {
  const SpeciesData* data = findSpeciesData(record.species);
  if (data == nullptr) {
    throw std::invalid_argument("Unknown species");
  }
  return genderFromRatio(record.personality, data->genderRatio);
}

}  // namespace yorl::gen4
