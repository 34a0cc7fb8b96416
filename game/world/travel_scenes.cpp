// The travel scene table and the turn each scene takes through its three variants.
#include "game/world/travel_scenes.h"

#include <array>
#include <map>
#include <string_view>

#include "game/base/state.h"
#include "game/base/toolbox.h"

namespace yorl {

namespace {

// Holds the texts of the travel scenes and hands them out in rotation. The table is built once and
// never changes; what moves is a counter per scene, which the caller owns and passes in, so
// callers with separate counters do not disturb each other. A request finds the scene by name,
// reads its counter, reports the helper species of that variant if asked, moves the counter on and
// gives the key and the English text to the toolbox for localizing. WorldFeature::travelSceneText
// wraps this with its own counters.
struct SceneVariant {
  // The message key: "travel.scene.", the scene, "." and the variant.
  std::string_view key;
  // Handed to Toolbox::localize together with the key, so the two must describe the same variant.
  // Both views point at string literals, which live as long as the program.
  std::string_view english;
  // Has to match the creature in the text: performWaterMove stores the surf_helper number as the
  // companion of the trip, so a mismatch would record another companion than the one described.
  // Rows that name no helper species carry 0.
  std::int32_t species;
};

using Scene = std::array<SceneVariant, 3>;

// The function-local static is built on the first call and shared by later ones, so references
// into the table stay valid while the game runs.
const std::map<std::string, Scene, std::less<>>& sceneTable() {
  // A new scene needs a name not yet in the table, since a map keeps a single entry per key, and
  // exactly three variants. A fourth would not compile, but with two the array would fill the
  // third with an empty key, an empty text and species 0, and the rotation would still reach it.
  // The order of the variants is the order in which they are spoken.
  static const std::map<std::string, Scene, std::less<>> table{
      {"fly",
       {{{"travel.scene.fly.galecrest",
          "A Galecrest from the travel service lands in front of you and lowers its back. You climb on, and powerful "
          "wingbeats carry you into the air.",
          18},
         {"travel.scene.fly.beakwind",
          "A Beakwind circles above you and lands beside you. Once you are seated safely, a few wingbeats carry you "
          "away.",
          22},
         {"travel.scene.fly.duskhoot",
          "A Duskhoot from the travel service waits until you have a firm grip. Then it takes off and glides calmly "
          "away with you.",
          164}}}},
      {"fly_partner",
       {{{"travel.scene.fly_partner.grip",
          "You hold on tightly. Your flying partner takes off and quickly gains height.", 0},
         {"travel.scene.fly_partner.arc",
          "You climb on. Your flying partner rises into the air and takes a wide arc toward their destination.", 0},
         {"travel.scene.fly_partner.backpack",
          "You stow everything securely in your backpack. Your flying partner carries you into the air.", 0}}}},
      {"surf_helper",
       {{{"travel.scene.surf_helper.tidelon",
          "A Tidelon from the travel service swims over and stays still until you are seated on its shell. Then it "
          "gently pushes away from the shore.",
          131},
         {"travel.scene.surf_helper.cannorta",
          "A Cannorta waits for you at the shore. You hold on to its shell as it slowly swims into deeper water.", 9},
         {"travel.scene.surf_helper.jawdrake",
          "A Jawdrake from the travel service offers you its back. You sit safely behind its shoulders before it "
          "starts swimming.",
          160}}}},
      {"surf_partner",
       {{{"travel.scene.surf_partner.grip", "You climb on and hold on tightly. Your Dizirud swims out from the shore.",
          0},
         {"travel.scene.surf_partner.patient",
          "Your Dizirud waits patiently until you are seated safely. You set off together.", 0},
         {"travel.scene.surf_partner.feet",
          "You lift your feet out of the water. Your Dizirud pushes off and heads for open water.", 0}}}},
      {"surf_resume",
       {{{"travel.scene.surf_resume.waiting",
          "Your water companion is already waiting. You climb back on, and your journey continues.", 0},
         {"travel.scene.surf_resume.grip",
          "You take a firm hold again. Your companion carries you back onto the water.", 0},
         {"travel.scene.surf_resume.shore",
          "Your water companion comes to the shore. You climb on, and you continue your journey together.", 0}}}},
      {"whirlpool",
       {{{"travel.scene.whirlpool.current",
          "Your helper swims against the swirling current. The whirlpool settles, and you pass safely through the "
          "channel.",
          0},
         {"travel.scene.whirlpool.break",
          "You hold on tightly. Your helper breaks up the circling current and carries you through the calmer "
          "whirlpool.",
          0},
         {"travel.scene.whirlpool.gap",
          "Your helper waits briefly for a gap in the whirlpool. A powerful push carries you through the "
          "channel.",
          0}}}},
      {"waterfall_up",
       {{{"travel.scene.waterfall_up.lean",
          "You lean forward and hold on tightly. Your helper battles up the waterfall to the upper pool.", 0},
         {"travel.scene.waterfall_up.spray",
          "Spray splashes your face. With powerful strokes, your helper climbs the waterfall.", 0},
         {"travel.scene.waterfall_up.runup",
          "Your helper builds up speed in the water. You hold on as you rise through the spray.", 0}}}},
      {"waterfall_down",
       {{{"travel.scene.waterfall_down.glide",
          "You hold on tightly. Your helper glides carefully down the waterfall into the lower pool.", 0},
         {"travel.scene.waterfall_down.edge",
          "The current quickens at the waterfall's edge. Your helper brings you safely down.", 0},
         {"travel.scene.waterfall_down.spray",
          "Together you glide through the spray into the lower pool. You wipe the droplets from your face.", 0}}}},
      {"land",
       {{{"travel.scene.land.ground",
          "Your companion stops close to shore. You climb off and stand on solid ground again.", 0},
         {"travel.scene.land.patient", "You wait until your companion is still, then carefully step ashore.", 0},
         {"travel.scene.land.backpack", "You step ashore and adjust your backpack.", 0}}}},
      {"cut",
       {{{"travel.scene.cut.branches", "You position the hedge shears and trim back the branches in your way.", 0},
         {"travel.scene.cut.greenery", "You use the hedge shears to thin the dense greenery in front of you.", 0},
         {"travel.scene.cut.clippings", "You carefully cut the branches clear and put the clippings aside.", 0}}}},
      {"strength",
       {{{"travel.scene.strength.attach", "You secure the winch. Little by little, you pull the obstacle aside.", 0},
         {"travel.scene.strength.crank",
          "You check the rope and turn the winch. The obstacle slowly shifts to one side.", 0},
         {"travel.scene.strength.space", "The rope tightens. With the winch, you make enough room to examine the spot.",
          0}}}},
      {"flash",
       {{{"travel.scene.flash.details",
          "You switch on the cave lamp. In its light, you can make out the details ahead.", 0},
         {"travel.scene.flash.aim", "You point your lamp at the dark spot and take a closer look.", 0},
         {"travel.scene.flash.beam", "The beam moves slowly over the surroundings. You spot something in the dark.",
          0}}}},
      {"rock_smash",
       {{{"travel.scene.rock_smash.weakpoint",
          "You place the rock hammer against a weak spot. One well-aimed blow loosens the rock.", 0},
         {"travel.scene.rock_smash.fragments",
          "You loosen the rock with the rock hammer and clear the fragments aside.", 0},
         {"travel.scene.rock_smash.check", "You check the rock. A few well-aimed hammer blows clear the spot.", 0}}}},
  };
  return table;
}

}  // namespace

// This is not a plain read: a call uses up a turn, so a caller should ask once per showing and
// keep the result. The name must match a table entry exactly, and `species` may be null when the
// helper does not matter.
std::string travelSceneText(const Toolbox& tools, TravelSceneTurns& turns, const std::string& scene,
                            std::int32_t* species) {
  // Looked up before the turn is touched, so an unknown scene leaves no counter behind.
  const Scene& variants = sceneTable().at(scene);
  // operator[] creates the counter at 0 on the first request, so a new scene starts with its first
  // variant. The reference lets the update below write straight into the caller's map.
  std::int32_t& turn = turns[scene];
  // The index is unchecked, so a stored turn must lie in 0 to 2. The modulo below keeps it there,
  // and other code that fills the map has to keep to the same range.
  const SceneVariant& variant = variants[static_cast<std::size_t>(turn)];
  // Written for a 0 as well, so the caller's variable does not keep a number from an earlier
  // scene.
  if (species != nullptr) *species = variant.species;
  // Wraps after the last variant: 0, 1, 2, then 0 again. Four surf_helper requests from a fresh
  // counter thus report 131, 9, 160 and 131. The size is cast first so that the arithmetic stays
  // signed, like the counter.
  turn = (turn + 1) % static_cast<std::int32_t>(variants.size());
  // `variant` refers to the table and not to the counter, so it still means the variant picked
  // above although the turn has moved on.
  return tools.localize(std::string(variant.key), std::string(variant.english));
}

}  // namespace yorl
