// Music theme and ambience by room, battle, override and day period.
#include "io/audio/music_scene.h"

#include <gtest/gtest.h>

namespace yorl {
namespace {

// Checks the choice of music and ambience as plain functions of a room, a battle and an override,
// with no mixer or files. Tables of cases go through musicTheme() and audioScene(), and each row's
// name is printed when it fails. Several rows satisfy more than one rule at once, so they fix
// which rule comes first.
TEST(MusicScene, ThemeRulesInOrder) {
  const SceneRoom town{"town", "gravel", "birds", ""};
  const SceneRoom route{"route", "grass", "wind", ""};
  // Has both water and music of its own, so the expected "surf" shows that water is decided before
  // the room's music.
  const SceneRoom lake{"route", "water", "water", "lakeside"};
  const SceneRoom forest{"forest", "leaves", "forest", "deepwood"};
  const SceneRoom bare{"", "", "", ""};
  struct Case {
    const char* name;
    SceneRoom room;
    BattleSnapshot battle;
    std::string override;
    std::string theme;
  };
  // The first row sets override, battle and room music together. The leader appears with and
  // without a theme of its own: "vela_theme" is used when given, otherwise "leader".
  // "trainer_championx" shows that the champion is matched by the whole name, while "tower_3" and
  // "trainer_league_2" count with a number at the end.
  const Case cases[] = {
      {"override wins", forest, {true, true, "", ""}, "finale", "finale"},
      {"trainer battle music", town, {true, false, "leader_vela", "vela_theme"}, "", "vela_theme"},
      {"wild battle", town, {true, true, "", ""}, "", "wild"},
      {"leader", town, {true, false, "leader_vela", ""}, "", "leader"},
      {"tower", town, {true, false, "tower_3", ""}, "", "elite"},
      {"league", town, {true, false, "trainer_league_2", ""}, "", "elite"},
      {"champion exactly", town, {true, false, "trainer_champion", ""}, "", "elite"},
      {"champion prefix only", town, {true, false, "trainer_championx", ""}, "", "trainer"},
      {"plain trainer", town, {true, false, "trainer_amy", ""}, "", "trainer"},
      {"water keeps surf over its music", lake, {}, "", "surf"},
      {"room music", forest, {}, "", "deepwood"},
      {"town without music", town, {}, "", "village"},
      {"route by kind", route, {}, "", "route"},
      {"nothing", bare, {}, "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(musicTheme(c.room, c.battle, c.override), c.theme) << c.name;
}

TEST(MusicScene, PlaceKindAndAmbienceByDayAndNight) {
  struct Case {
    const char* name;
    SceneRoom room;
    bool inBattle;
    bool night;
    PlaceKind place;
    Ambience ambience;
  };
  // Birds and forest are each tried by day and by night, as both turn to wind, while the cave
  // keeps its sound at night. In the last row the battle replaces the forest as place and also
  // mutes its ambience.
  const Case cases[] = {
      {"birds by day", {"route", "grass", "birds", ""}, false, false, PlaceKind::Route, Ambience::Birds},
      {"birds at night become wind", {"route", "grass", "birds", ""}, false, true, PlaceKind::Route, Ambience::Wind},
      {"forest at night becomes wind",
       {"forest", "leaves", "forest", ""},
       false,
       true,
       PlaceKind::Forest,
       Ambience::Wind},
      {"forest by day", {"forest", "leaves", "forest", ""}, false, false, PlaceKind::Forest, Ambience::Forest},
      {"cave", {"cave", "stone", "cave", ""}, false, true, PlaceKind::Cave, Ambience::Cave},
      {"water in a town", {"town", "water", "water", ""}, false, false, PlaceKind::Other, Ambience::Water},
      {"unknown ambience", {"town", "", "rain", ""}, false, false, PlaceKind::Other, Ambience::None},
      {"battle silences ambience", {"forest", "leaves", "forest", ""}, true, false, PlaceKind::Battle, Ambience::None},
  };
  for (const auto& c : cases) {
    // Only the battle flag differs between rows. The other battle fields keep their defaults.
    BattleSnapshot battle;
    battle.inBattle = c.inBattle;
    const AudioScene scene = audioScene(c.room, battle, c.night, "", true);
    EXPECT_EQ(scene.place, c.place) << c.name;
    EXPECT_EQ(scene.ambience, c.ambience) << c.name;
    // The `true` passed as the last argument must come back in every row, whatever the place or
    // the battle.
    EXPECT_TRUE(scene.waiting) << c.name;
  }
}

}  // namespace
}  // namespace yorl
