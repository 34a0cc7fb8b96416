// The travel scene table and the turn each scene takes through its three variants.
#include "game/world/travel_scenes.h"

#include <array>
#include <map>
#include <string_view>

#include "game/game.h"

namespace yorl {

namespace {

struct SceneVariant {
  std::string_view key;
  std::int32_t species;
  std::string_view english;
};

using Scene = std::array<SceneVariant, 3>;

const std::map<std::string, Scene, std::less<>>& sceneTable() {
  static const std::map<std::string, Scene, std::less<>> table{
      {"fly",
       {{{"galecrest", 18,
          "A Galecrest from the travel service lands in front of you and lowers its back. You climb on, and powerful "
          "wingbeats carry you into the air."},
         {"beakwind", 22,
          "A Beakwind circles above you and lands beside you. Once you are seated safely, a few wingbeats carry you "
          "away."},
         {"duskhoot", 164,
          "A Duskhoot from the travel service waits until you have a firm grip. Then it takes off and glides calmly "
          "away with you."}}}},
      {"fly_partner",
       {{{"grip", 0, "You hold on tightly. Your flying partner takes off and quickly gains height."},
         {"arc", 0,
          "You climb on. Your flying partner rises into the air and takes a wide arc toward their destination."},
         {"backpack", 0,
          "You stow everything securely in your backpack. Your flying partner carries you into the air."}}}},
      {"surf_helper",
       {{{"tidelon", 131,
          "A Tidelon from the travel service swims over and stays still until you are seated on its shell. Then it "
          "gently pushes away from the shore."},
         {"cannorta", 9,
          "A Cannorta waits for you at the shore. You hold on to its shell as it slowly swims into deeper water."},
         {"jawdrake", 160,
          "A Jawdrake from the travel service offers you its back. You sit safely behind its shoulders before it "
          "starts swimming."}}}},
      {"surf_partner",
       {{{"grip", 0, "You climb on and hold on tightly. Your Dizirud swims out from the shore."},
         {"patient", 0, "Your Dizirud waits patiently until you are seated safely. You set off together."},
         {"feet", 0, "You lift your feet out of the water. Your Dizirud pushes off and heads for open water."}}}},
      {"surf_resume",
       {{{"waiting", 0, "Your water companion is already waiting. You climb back on, and your journey continues."},
         {"grip", 0, "You take a firm hold again. Your companion carries you back onto the water."},
         {"shore", 0,
          "Your water companion comes to the shore. You climb on, and you continue your journey together."}}}},
      {"whirlpool",
       {{{"current", 0,
          "Your helper swims against the swirling current. The whirlpool settles, and you pass safely through the "
          "channel."},
         {"break", 0,
          "You hold on tightly. Your helper breaks up the circling current and carries you through the calmer "
          "whirlpool."},
         {"gap", 0,
          "Your helper waits briefly for a gap in the whirlpool. A powerful push carries you through the "
          "channel."}}}},
      {"waterfall_up",
       {{{"lean", 0,
          "You lean forward and hold on tightly. Your helper battles up the waterfall to the upper pool."},
         {"spray", 0, "Spray splashes your face. With powerful strokes, your helper climbs the waterfall."},
         {"runup", 0, "Your helper builds up speed in the water. You hold on as you rise through the spray."}}}},
      {"waterfall_down",
       {{{"glide", 0, "You hold on tightly. Your helper glides carefully down the waterfall into the lower pool."},
         {"edge", 0, "The current quickens at the waterfall's edge. Your helper brings you safely down."},
         {"spray", 0,
          "Together you glide through the spray into the lower pool. You wipe the droplets from your face."}}}},
      {"land",
       {{{"ground", 0, "Your companion stops close to shore. You climb off and stand on solid ground again."},
         {"patient", 0, "You wait until your companion is still, then carefully step ashore."},
         {"backpack", 0, "You step ashore and adjust your backpack."}}}},
      {"cut",
       {{{"branches", 0, "You position the hedge shears and trim back the branches in your way."},
         {"greenery", 0, "You use the hedge shears to thin the dense greenery in front of you."},
         {"clippings", 0, "You carefully cut the branches clear and put the clippings aside."}}}},
      {"strength",
       {{{"attach", 0, "You secure the winch. Little by little, you pull the obstacle aside."},
         {"crank", 0, "You check the rope and turn the winch. The obstacle slowly shifts to one side."},
         {"space", 0, "The rope tightens. With the winch, you make enough room to examine the spot."}}}},
      {"flash",
       {{{"details", 0, "You switch on the cave lamp. In its light, you can make out the details ahead."},
         {"aim", 0, "You point your lamp at the dark spot and take a closer look."},
         {"beam", 0, "The beam moves slowly over the surroundings. You spot something in the dark."}}}},
      {"rock_smash",
       {{{"weakpoint", 0,
          "You place the rock hammer against a weak spot. One well-aimed blow loosens the rock."},
         {"fragments", 0, "You loosen the rock with the rock hammer and clear the fragments aside."},
         {"check", 0, "You check the rock. A few well-aimed hammer blows clear the spot."}}}},
  };
  return table;
}

}  // namespace

std::string travelSceneText(Game& game, const std::string& scene, std::int32_t* species) {
  // Looked up before the turn is touched, so an unknown scene leaves no counter behind.
  const Scene& variants = sceneTable().at(scene);
  std::int32_t& turn = game.travelSceneTurns[scene];
  const SceneVariant& variant = variants[static_cast<std::size_t>(turn)];
  if (species != nullptr) *species = variant.species;
  turn = (turn + 1) % static_cast<std::int32_t>(variants.size());
  return game.localize("travel.scene." + scene + "." + std::string(variant.key), std::string(variant.english));
}

}  // namespace yorl
