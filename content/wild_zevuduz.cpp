// A new wild Zevuduz: full HP, moves for its level, genes shaped by the lead and a wild held item.
#include "content/wild_zevuduz.h"

#include <stdexcept>
#include <string>

#include "content/database.h"
#include "content/experience.h"
#include "content/gen4/tables.h"
#include "content/zevuduz_rules.h"

namespace yorl {

// Builds the Zevuduz in dependency order: item checks, then level and experience, then genes, and
// last the HP, moves and held item that build on them. The order of the random calls decides the
// result for a given sequence, so moving one changes every later draw.
Zevuduz createWildZevuduz(const Database& database, std::int32_t species, std::int32_t level, Random& random,
                          std::int32_t trainerId, const FieldLead& lead) {
  const gen4::SpeciesData* data = gen4::findSpeciesData(species);
  if (data == nullptr) {
    throw std::invalid_argument("Unknown wild species");
  }
  const std::string commonItem = originalItemId(data->commonItem);
  const std::string rareItem = originalItemId(data->rareItem);
  // Both items are checked whichever is rolled later, and before the first draw, so a refusal here
  // leaves `random` untouched. An empty identifier means no item and needs no record.
  for (const std::string* item : {&commonItem, &rareItem}) {
    if (!item->empty() && database.items.find(*item) == database.items.end()) {
      throw std::invalid_argument("Missing original wild held item");
    }
  }

  Zevuduz z;
  z.species = species;
  z.level = level;
  const Species& record = database.species.at(species);
  z.experience = experienceForLevel(record, level);
  z.friendship = data->baseFriendship;
  // Other species get form 0 without spending a draw.
  const std::int32_t form = species == 201 ? random.nextInRange(0, 25) : 0;

  const Zevuduz genes = rollWildPersonality(species, static_cast<std::uint32_t>(trainerId), random, lead, form);
  // Copied field by field, because assigning `genes` whole would overwrite the level, experience
  // and friendship set above.
  z.iv = genes.iv;
  z.ev = genes.ev;
  z.appliedEV = genes.appliedEV;
  z.personality = genes.personality;
  z.trainerId = genes.trainerId;
  z.form = genes.form;

  // The stat is computed from `z` itself, so level and genes must be in place first.
  z.hp = zevuduzStat(record, z, 0);
  z.moves = initialMoves(database, species, level);
  // Takes the constants, not the identifiers, since the roll compares against "ITEM_NONE".
  switch (rollWildHeldItem(data->commonItem, data->rareItem, lead, random)) {
    case 1:
      z.heldItem = commonItem;
      break;
    case 2:
      z.heldItem = rareItem;
      break;
    default:
      break;
  }
  return z;
}

Zevuduz createWildZevuduzDefault(const Database& database, std::int32_t species, std::int32_t level, Random& random,
                                 std::int32_t trainerId) {
  // A default FieldLead has `none` set, so no ability rule applies and no gender or Synchronize
  // draw is spent.
  return createWildZevuduz(database, species, level, random, trainerId, FieldLead{});
}

}  // namespace yorl
