// Term keys: identity checks, key patterns and rendering in a given localization.
#include "game/base/terms.h"

#include <array>
#include <stdexcept>

#include "core/term_keys.h"
#include "game/base/neighbour_rules.h"

namespace yorl {

namespace {

// Turns game identities (numbers, identifiers or whole records) into text by building a dotted
// catalog key and rendering it through the given Localization. Helpers in the unnamed namespace
// check characters and numbers first, so a malformed identity throws std::invalid_argument before
// any lookup. Nearly every public function then ends in localizedTerm, which refuses a key the
// catalog lacks; room names and the shiny marker call the localization directly instead. The
// tables here are indexed by number, so the order of their entries is part of the key mapping.
// Nothing is cached or changed between calls.
constexpr std::array<std::string_view, 18> kTypeIdentifiers = {
    "normal", "fire",    "water", "electric", "grass", "ice",    "fighting", "poison", "ground",
    "flying", "psychic", "bug",   "rock",     "ghost", "dragon", "dark",     "steel",  "mystery"};

// Indexed by ability number 0 to 120; empty where a number has no identifier.
constexpr std::array<std::string_view, 121> kAbilityIdentifiers = {"none",
                                                                   "stench",
                                                                   "",
                                                                   "speed_boost",
                                                                   "battle_armor",
                                                                   "sturdy",
                                                                   "damp",
                                                                   "limber",
                                                                   "sand_veil",
                                                                   "static",
                                                                   "volt_absorb",
                                                                   "water_absorb",
                                                                   "oblivious",
                                                                   "cloud_nine",
                                                                   "compound_eyes",
                                                                   "insomnia",
                                                                   "",
                                                                   "immunity",
                                                                   "flash_fire",
                                                                   "shield_dust",
                                                                   "own_tempo",
                                                                   "suction_cups",
                                                                   "intimidate",
                                                                   "shadow_tag",
                                                                   "rough_skin",
                                                                   "",
                                                                   "levitate",
                                                                   "effect_spore",
                                                                   "synchronize",
                                                                   "clear_body",
                                                                   "natural_cure",
                                                                   "lightning_rod",
                                                                   "serene_grace",
                                                                   "swift_swim",
                                                                   "chlorophyll",
                                                                   "illuminate",
                                                                   "trace",
                                                                   "huge_power",
                                                                   "poison_point",
                                                                   "inner_focus",
                                                                   "magma_armor",
                                                                   "water_veil",
                                                                   "magnet_pull",
                                                                   "soundproof",
                                                                   "rain_dish",
                                                                   "sand_stream",
                                                                   "pressure",
                                                                   "thick_fat",
                                                                   "early_bird",
                                                                   "flame_body",
                                                                   "run_away",
                                                                   "keen_eye",
                                                                   "hyper_cutter",
                                                                   "pickup",
                                                                   "",
                                                                   "hustle",
                                                                   "cute_charm",
                                                                   "",
                                                                   "",
                                                                   "",
                                                                   "sticky_hold",
                                                                   "shed_skin",
                                                                   "guts",
                                                                   "",
                                                                   "liquid_ooze",
                                                                   "overgrow",
                                                                   "blaze",
                                                                   "torrent",
                                                                   "swarm",
                                                                   "rock_head",
                                                                   "",
                                                                   "arena_trap",
                                                                   "vital_spirit",
                                                                   "white_smoke",
                                                                   "pure_power",
                                                                   "shell_armor",
                                                                   "",
                                                                   "tangled_feet",
                                                                   "motor_drive",
                                                                   "rivalry",
                                                                   "steadfast",
                                                                   "snow_cloak",
                                                                   "gluttony",
                                                                   "anger_point",
                                                                   "unburden",
                                                                   "heatproof",
                                                                   "simple",
                                                                   "dry_skin",
                                                                   "download",
                                                                   "iron_fist",
                                                                   "poison_heal",
                                                                   "adaptability",
                                                                   "skill_link",
                                                                   "hydration",
                                                                   "solar_power",
                                                                   "quick_feet",
                                                                   "",
                                                                   "sniper",
                                                                   "magic_guard",
                                                                   "no_guard",
                                                                   "stall",
                                                                   "technician",
                                                                   "leaf_guard",
                                                                   "klutz",
                                                                   "mold_breaker",
                                                                   "super_luck",
                                                                   "aftermath",
                                                                   "anticipation",
                                                                   "forewarn",
                                                                   "unaware",
                                                                   "tinted_lens",
                                                                   "filter",
                                                                   "",
                                                                   "scrappy",
                                                                   "storm_drain",
                                                                   "ice_body",
                                                                   "solid_rock",
                                                                   "snow_warning",
                                                                   "",
                                                                   "frisk",
                                                                   "reckless"};

// The six stat positions of the characteristic, each an index into the individual values.
constexpr std::array<std::size_t, 6> kCharacteristicStat = {0, 1, 2, 5, 3, 4};

// Plain ASCII ranges are compared, so the result doesn't depend on the locale, and a byte of a
// multi-byte UTF-8 character fails. The dot is left out on purpose of the key format: it separates
// the parts of a key, so an identifier can't add a part of its own.
bool isTermCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }

// Room identifiers are wider than term identifiers: capitals and the hyphen pass here, while
// termIdentity throws on both. "Route-1" is a valid room but not a valid move.
bool isRoomCharacter(char c) { return isTermCharacter(c) || (c >= 'A' && c <= 'Z') || c == '-'; }

// Judges a complete key rather than one identifier, which is why the dot is allowed here in
// addition to the room characters. A key of 512 characters passes; one of 513, or an empty one,
// does not.
bool isWorldTextContext(std::string_view key) {
  if (key.empty() || key.size() > 512) return false;
  for (char c : key) {
    const bool allowed =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_';
    if (!allowed) return false;
  }
  return true;
}

// Builds the key of a numbered species text: 25 with "profile" gives
// "descriptions.species.25.profile". Zero and negative numbers throw here. There is no upper
// limit, so a number past the last species is caught only when localizedTerm finds no message for
// the key.
std::string numberedSpeciesKey(std::int32_t number, std::string_view field) {
  if (number <= 0) throw std::invalid_argument("Invalid localized species identity");
  return "descriptions.species." + std::to_string(number) + "." + std::string(field);
}

}  // namespace

// Returns an owning copy instead of a view, so callers can append it straight to a key prefix. An
// empty identifier must be refused separately, because the loop would accept it and leave a key
// that ends in its prefix, such as "terms.move.".
std::string termIdentity(std::string_view identifier) {
  if (identifier.empty()) throw std::invalid_argument("Invalid localized term identity");
  for (char c : identifier) {
    if (!isTermCharacter(c)) throw std::invalid_argument("Invalid localized term identity");
  }
  return std::string(identifier);
}

// The view returned points into a string literal of the table, so it stays valid for the whole
// run. Number 22 gives "intimidate"; 2 throws because its entry is empty, and 121 throws because
// it lies past the end.
std::string_view abilityIdentifier(std::int32_t number) {
  // The cast turns a negative number into a very large unsigned one (-1 becomes 4294967295), so
  // the single upper bound check below covers both ends. That check has to come before the table
  // is read in the same condition.
  const auto index = static_cast<std::uint32_t>(number);
  if (index >= kAbilityIdentifiers.size() || kAbilityIdentifiers[index].empty()) {
    throw std::invalid_argument("Invalid localized ability identity");
  }
  return kAbilityIdentifiers[index];
}

// The shared last step of most functions here. The catalog is asked before formatting, so a
// missing text becomes an exception that carries the key. The key is moved only after that check,
// since the error message still needs it. The message carries no arguments, so this suits only
// terms whose text has no placeholders.
std::string localizedTerm(const Localization& localization, std::string key) {
  if (!localization.hasMessage(key)) throw std::invalid_argument("Unknown localized term: " + key);
  LocalizedMessage message;
  message.key = std::move(key);
  return localization.format(message);
}

// Does its own lookup instead of using localizedTerm, so the error for an unknown room names the
// room rather than its key. The checks run in order: the characters of the room, the presence of
// its message, then the shape of the key. The first to fail decides which error the caller sees.
std::string localizedRoomName(const Localization& localization, std::string_view room) {
  if (room.empty()) throw std::invalid_argument("Invalid localized room identity");
  for (char c : room) {
    if (!isRoomCharacter(c)) throw std::invalid_argument("Invalid localized room identity");
  }
  std::string key = roomTerm(room);
  if (!localization.hasMessage(key)) throw std::invalid_argument("Unknown localized room: " + std::string(room));
  // The room's characters were checked above, but the key as a whole was not: this covers its
  // length and whatever roomTerm put around the room.
  if (!isWorldTextContext(key)) throw std::invalid_argument("Invalid world text context");
  LocalizedMessage message;
  message.key = std::move(key);
  return localization.format(message);
}

// Makes no range check of its own: a key that speciesTerm returns for an unknown number ends in
// the error of localizedTerm.
std::string localizedSpeciesName(const Localization& localization, std::int32_t number) {
  return localizedTerm(localization, speciesTerm(number));
}

// "tackle" becomes "terms.move.tackle". The identifier is checked before it is joined to the
// prefix, so a malformed one and an unknown one give different errors.
std::string localizedMoveName(const Localization& localization, std::string_view move) {
  return localizedTerm(localization, "terms.move." + termIdentity(move));
}

// Same path as a move name under its own prefix, so a move and an item may share an identifier
// without sharing a text.
std::string localizedItemName(const Localization& localization, std::string_view item) {
  return localizedTerm(localization, "terms.item." + termIdentity(item));
}

// The catalog is keyed by the ability's identifier, not its number: 22 looks up
// "terms.ability.intimidate". Moving an entry of the ability table therefore changes which text a
// number gets.
std::string localizedAbilityName(const Localization& localization, std::int32_t number) {
  return localizedTerm(localization, "terms.ability." + std::string(abilityIdentifier(number)));
}

// Uses the same identifier as the name but a separate branch of the catalog, so an ability needs a
// message in both to be shown with its description.
std::string localizedAbilityDescription(const Localization& localization, std::int32_t number) {
  return localizedTerm(localization, "terms.ability_description." + std::string(abilityIdentifier(number)));
}

// Natures are keyed by number, from 0 to 24, so there is no identifier table to keep in step. The
// parameter is unsigned, which leaves only the upper end to check.
std::string localizedNatureName(const Localization& localization, std::uint32_t nature) {
  if (nature > 24) throw std::invalid_argument("Invalid nature");
  return localizedTerm(localization, "terms.nature." + std::to_string(nature));
}

// Finds the highest individual value and combines its position with that value's remainder by 5
// into a number from 0 to 29. The search starts at personality % 6 and wraps around, so the
// personality settles ties. Example: personality 10 starts at position 4, which reads iv[3]. If
// that is 31 and no other value is higher, position 4 wins; 31 % 5 is 1, so the key ends in 4 * 5
// + 1 = 21.
std::string localizedCharacteristic(const Localization& localization, const Zevuduz& zevuduz) {
  const std::size_t start = zevuduz.personality % 6;
  std::size_t best = start;
  for (std::size_t step = 1; step < 6; ++step) {
    const std::size_t position = (start + step) % 6;
    // The comparison is strict, so among equal values the first one met from the starting position
    // is kept. With >= the last one would win and the characteristic shown would change. Positions
    // go through kCharacteristicStat because their order differs from that of the iv array:
    // position 3 reads iv[5].
    if (zevuduz.iv[kCharacteristicStat[position]] > zevuduz.iv[kCharacteristicStat[best]]) best = position;
  }
  const std::int32_t value = zevuduz.iv[kCharacteristicStat[best]];
  // Individual values are never negative in a valid record; the remainder is kept in 0..4 regardless.
  const std::int32_t remainder = ((value % 5) + 5) % 5;
  // Each position owns five consecutive numbers, 0 to 4 for position 0 and 25 to 29 for position
  // 5. This uses the position, not the index into the iv array.
  const std::size_t number = best * 5 + static_cast<std::size_t>(remainder);
  return localizedTerm(localization, "terms.characteristic." + std::to_string(number));
}

// Valid types run from 0 to 17, in the order of the table; 9 gives "terms.type.flying". The bound
// is tested before the table is read.
std::string localizedTypeName(const Localization& localization, std::uint32_t type) {
  if (type >= kTypeIdentifiers.size()) throw std::invalid_argument("Invalid localized type identity");
  return localizedTerm(localization, "terms.type." + std::string(kTypeIdentifiers[type]));
}

// Profile and category are keyed by species number alone, so neither depends on how speciesTerm
// forms its key.
std::string localizedSpeciesProfile(const Localization& localization, std::int32_t number) {
  return localizedTerm(localization, numberedSpeciesKey(number, "profile"));
}

// Shares the number check with the profile; only the last part of the key differs.
std::string localizedSpeciesCategory(const Localization& localization, std::int32_t number) {
  return localizedTerm(localization, numberedSpeciesKey(number, "category"));
}

// Descriptions sit under "descriptions." while names sit under "terms.", so a move can have a name
// and still throw here when its description is absent.
std::string localizedMoveDescription(const Localization& localization, std::string_view move) {
  return localizedTerm(localization, "descriptions.move." + termIdentity(move));
}

// Takes the same identifier as localizedItemName, with the same character check.
std::string localizedItemDescription(const Localization& localization, std::string_view item) {
  return localizedTerm(localization, "descriptions.item." + termIdentity(item));
}

// Returns the key without asking the catalog, so an absent term goes unnoticed here. The egg test
// must stay the same as in localizedZevuduzName; otherwise the name shown and the term that
// governs its grammar would disagree.
std::string zevuduzTerm(const Zevuduz& zevuduz) {
  return zevuduz.eggSteps > 0 ? "terms.zevuduz.egg" : speciesTerm(zevuduz.species);
}

// Chooses in a fixed order: egg, nickname, species name, then the optional shiny marker around the
// result. A nickname is used as it stands, without a catalog lookup, so a nicknamed Zevuduz
// doesn't need a species name in the catalog to be named.
std::string localizedZevuduzName(const Localization& localization, const Zevuduz& zevuduz, bool markShiny) {
  // Returning first keeps an egg from revealing its species, nickname or shininess, even when
  // markShiny is set.
  if (zevuduz.eggSteps > 0) return localizedTerm(localization, "terms.zevuduz.egg");
  std::string name = zevuduz.nickname.empty() ? localizedSpeciesName(localization, zevuduz.species) : zevuduz.nickname;
  // isShiny is evaluated only when the marker was asked for.
  if (!markShiny || !isShiny(zevuduz)) return name;
  // The marker is a message with the name as its argument, so each language decides where the
  // marker stands. localizedTerm can't be used for it, as it passes no arguments.
  LocalizedMessage message;
  message.key = "terms.zevuduz.shiny";
  message.arguments.emplace("zevuduz", std::move(name));
  return localization.format(message);
}

}  // namespace yorl
