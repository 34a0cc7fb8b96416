// The partner contest's scenes and the rules that score a shown move.
#include "game/events/partner_packages.h"

#include "content/content_records.h"
#include "content/zevuduz.h"
#include "core/localization.h"
#include "game/base/terms.h"

namespace yorl {

namespace {

// Holds the partner contest's scenes and decides which are played and what a move earns in them.
// partnerPackageOfDay turns a date and a room into an index into partnerEventPackages, and each
// package has three tasks with two fitting types. partnerMoveType finds the type a move counts as
// for this partner, and partnerTaskPoints compares it with the task's pair. None of these
// functions keeps a score or remembers shown moves; the caller says whether a move is repeated.
enum PartnerType : std::int32_t {
  // The numbers must agree with those of move.type and with the indices localizedTypeName takes,
  // since the values are cast between them without a table.
  kTypeNormal = 0,
  kTypeFire = 1,
  kTypeWater = 2,
  kTypeElectric = 3,
  kTypeGrass = 4,
  kTypeIce = 5,
  kTypeFighting = 6,
  kTypePoison = 7,
  kTypeGround = 8,
  kTypeFlying = 9,
  kTypePsychic = 10,
  kTypeBug = 11,
  kTypeRock = 12,
  kTypeGhost = 13,
  kTypeDragon = 14,
  kTypeDark = 15,
  kTypeSteel = 16,
};

// The two types rank equally: either one earns the full points, and their order shows only in the
// spoken text of partnerTypesText.
PartnerEventTask task(std::string id, LocalizedText scene, LocalizedText use, std::int32_t first, std::int32_t second) {
  return {std::move(id), std::move(scene), std::move(use), first, second};
}

// The order of the packages matters, because partnerPackageOfDay yields a position: moving, adding
// or removing one changes which scenes a given day and room get. Together the four packages use
// each of the 17 types at least once.
std::vector<PartnerEventPackage> buildPackages() {
  std::vector<PartnerEventPackage> packages;
  // Index 0. Bug appears as a fitting type in this package alone.
  packages.push_back(
      {"garden",
       localizedText("events.partner.package.garden", "Garden Morning", {}),
       {task("garden.water",
             localizedText("events.partner.task.garden.water.scene",
                           "The herb bed is dry. Give the young plants some care.", {}),
             localizedText("events.partner.task.garden.water.use",
                           "Show how your partner spreads water or helps the plants grow.", {}),
             kTypeWater, kTypeGrass),
        task("garden.planter",
             localizedText("events.partner.task.garden.planter.scene",
                           "An empty planter needs to go onto its stand. Move it carefully.", {}),
             localizedText("events.partner.task.garden.planter.use",
                           "Show how your partner moves the planter with physical strength or from a distance.", {}),
             kTypeFighting, kTypePsychic),
        task("garden.caterpillar",
             localizedText("events.partner.task.garden.caterpillar.scene",
                           "The garden stage needs a caterpillar character. Show how it moves.", {}),
             localizedText("events.partner.task.garden.caterpillar.use",
                           "Show a Bug-type movement or a calm, clearly recognizable movement.", {}),
             kTypeBug, kTypeNormal)}});
  // Index 1. Electric, Fire, Dragon, Ground and Rock fit no task outside this package.
  packages.push_back(
      {"market",
       localizedText("events.partner.package.market", "Setting Up the Market", {}),
       {task("market.lamps",
             localizedText("events.partner.task.market.lamps.scene",
                           "The empty market stall still needs lamps. Show light or warmth.", {}),
             localizedText("events.partner.task.market.lamps.use",
                           "Give a small demonstration of light or warmth at a safe distance from the stall.", {}),
             kTypeElectric, kTypeFire),
        task("market.flags",
             localizedText("events.partner.task.market.flags.scene",
                           "The paper flags are hanging limp. Make them move.", {}),
             localizedText("events.partner.task.market.flags.use",
                           "Show a short gust or a strong Dragon-type display beside the flags.", {}),
             kTypeFlying, kTypeDragon),
        task("market.supports",
             localizedText("events.partner.task.market.supports.scene",
                           "Two stall supports are wobbling. Show how you would brace them on solid ground.", {}),
             localizedText("events.partner.task.market.supports.use",
                           "Demonstrate a controlled Ground- or Rock-type movement using practice blocks.", {}),
             kTypeGround, kTypeRock)}});
  // Index 2. Ice, Steel and Poison are found only here, while Water, Normal and Grass return from
  // the garden.
  packages.push_back(
      {"picnic",
       localizedText("events.partner.package.picnic", "Picnic Preparations", {}),
       {task("picnic.drinks",
             localizedText("events.partner.task.picnic.drinks.scene",
                           "The drinks need to stay cool. Show a little cooling trick.", {}),
             localizedText("events.partner.task.picnic.drinks.use",
                           "Use an empty practice bowl to show how ice or water can cool things down.", {}),
             kTypeIce, kTypeWater),
        task("picnic.basket",
             localizedText("events.partner.task.picnic.basket.scene",
                           "A basket needs to reach the blanket. Carry it steadily and safely.", {}),
             localizedText("events.partner.task.picnic.basket.use",
                           "Show a steady carrying movement or support the basket with a sturdy steel part.", {}),
             kTypeNormal, kTypeSteel),
        task("picnic.warning",
             localizedText("events.partner.task.picnic.warning.scene",
                           "At the picnic, you tell a short story about a poisonous berry. Act out the warning.", {}),
             localizedText("events.partner.task.picnic.warning.use",
                           "Use a model berry for a controlled Poison-type demonstration or a Grass-type movement. "
                           "The model stays on the practice stage.",
                           {}),
             kTypePoison, kTypeGrass)}});
  // Index 3. Ghost and Dark are found only here; the other two tasks reuse types from earlier
  // packages.
  packages.push_back(
      {"shadows",
       localizedText("events.partner.package.shadows", "Shadow Theatre", {}),
       {task("shadows.entrance",
             localizedText("events.partner.task.shadows.entrance.scene",
                           "The first character should appear mysteriously from behind the curtain.", {}),
             localizedText("events.partner.task.shadows.entrance.use",
                           "Show a quiet entrance using a Ghost- or Dark-type display.", {}),
             kTypeGhost, kTypeDark),
        task("shadows.flight",
             localizedText("events.partner.task.shadows.flight.scene",
                           "The second character floats above a paper town. Show its flight.", {}),
             localizedText("events.partner.task.shadows.flight.use",
                           "Move the light figure with air or from a distance.", {}),
             kTypeFlying, kTypePsychic),
        task("shadows.greeting",
             localizedText("events.partner.task.shadows.greeting.scene",
                           "To finish, the character greets the audience. Show a clear movement.", {}),
             localizedText("events.partner.task.shadows.greeting.use",
                           "Show a calm greeting or a well-controlled movement using physical strength.", {}),
             kTypeNormal, kTypeFighting)}});
  return packages;
}

}  // namespace

const std::vector<PartnerEventPackage>& partnerEventPackages() {
  // Built on the first call and kept until the program ends, so references to the packages stay
  // valid. The texts are stored unrendered and take their language when they are spoken.
  static const std::vector<PartnerEventPackage> packages = buildPackages();
  return packages;
}

// An FNV-1a hash over the date, a separator and the room. The result depends on nothing else, so a
// preview and a contest given the same date and room get the same package, and nothing has to be
// saved.
std::uint32_t partnerPackageOfDay(const std::string& dateText, const std::string& room) {
  std::uint32_t hash = 2166136261u;
  const auto mix = [&hash](unsigned char byte) {
    // The byte goes in before the multiplication, which then spreads it over the higher bits.
    // Swapping the two steps would give other packages for the same days. The product wraps at 32
    // bits, as unsigned arithmetic defines.
    hash ^= byte;
    hash *= 16777619u;
  };
  for (const char c : dateText) mix(static_cast<unsigned char>(c));
  // Marks where the date ends, so that "ab" with "c" and "a" with "bc" do not feed in the same
  // bytes.
  mix(static_cast<unsigned char>('|'));
  for (const char c : room) mix(static_cast<unsigned char>(c));
  // With four packages the result is 0 to 3: a hash of 10 gives 2, the picnic. The list must not
  // be empty, as that would divide by zero.
  return hash % static_cast<std::uint32_t>(partnerEventPackages().size());
}

// A fitting move earns 35 and any other 10; a repeated one gets half, rounded down, so 17 or 5.
// Three times 35 makes 105 and passes the 100 that announceContestResult asks for first place,
// while 35 + 35 + 10 = 80 is enough for second.
std::int32_t partnerTaskPoints(const PartnerEventTask& task, std::int32_t type, bool repeated) {
  const std::int32_t points = type == task.firstType || type == task.secondType ? 35 : 10;
  return repeated ? points >> 1 : points;
}

// A move counts as its own type, except hidden_power, whose type comes from the partner, so two
// partners can earn different points with it.
std::int32_t partnerMoveType(const Move& move, const Zevuduz& partner) {
  if (move.identifier != "hidden_power") return static_cast<std::int32_t>(move.type);
  // The position in this list is the result of the formula below, so the order must stay. Normal
  // is not in it, so hidden_power cannot count as Normal.
  static constexpr std::array<std::int32_t, 16> kHiddenTypes{
      kTypeFighting, kTypeFlying, kTypePoison, kTypeGround,   kTypeRock,    kTypeBug, kTypeGhost,  kTypeSteel,
      kTypeFire,     kTypeWater,  kTypeGrass,  kTypeElectric, kTypePsychic, kTypeIce, kTypeDragon, kTypeDark};
  // Takes the lowest two bits of two values, which gives 0 to 15 and fits the 16 entries whatever
  // the partner has. With 14 and 7 the bits are 2 and 3, so 4 * 2 + 3 = 11, which is Electric.
  const std::size_t index = static_cast<std::size_t>(4 * (partner.iv[1] & 3) + (partner.iv[2] & 3));
  return kHiddenTypes[index];
}

// Both type names are looked up in the same localization that renders the sentence around them, so
// the text does not mix languages. For the first garden task it names Water, then Grass.
std::string partnerTypesText(const Localization& localization, const PartnerEventTask& task) {
  return localizedText("events.partner.types", "{first} or {second}",
                       {{"first", localizedTypeName(localization, static_cast<std::uint32_t>(task.firstType))},
                        {"second", localizedTypeName(localization, static_cast<std::uint32_t>(task.secondType))}})
      .render(localization);
}

}  // namespace yorl
