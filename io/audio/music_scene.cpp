// Choosing the music theme and ambience from the room, the battle, the day period and the game's override.
#include "io/audio/music_scene.h"

#include "io/audio/audio_thread.h"

namespace yorl {

// Turns the room, the battle and the override into a theme name, a place and an ambience.
// audioScene() takes its theme from musicTheme(), where the first matching rule wins: override,
// battle, water, the room's own music, then the room's kind. setScene() passes the result to the
// audio thread as plain numbers and strings.
std::string musicTheme(const SceneRoom& room, const BattleSnapshot& battle, const std::string& override) {
  if (!override.empty()) return override;
  if (battle.inBattle) {
    if (!battle.battleMusic.empty()) return battle.battleMusic;
    if (battle.wild) return "wild";
    const std::string& opponent = battle.opponent;
    if (opponent.starts_with("leader_")) return "leader";
    if (opponent.starts_with("tower_")) return "elite";
    // The league test is a prefix, the champion test the whole name: "trainer_league_2" is elite,
    // "trainer_champion_2" falls through to "trainer".
    if (opponent.starts_with("trainer_league") || opponent == "trainer_champion") return "elite";
    return "trainer";
  }
  // Water terrain wins even over a room that names its own music.
  if (room.terrain == "water") return "surf";
  if (!room.music.empty()) return room.music;
  if (room.kind == "town") return "village";
  return room.kind;
}

AudioScene audioScene(const SceneRoom& room, const BattleSnapshot& battle, bool night, const std::string& override,
                      bool waiting) {
  AudioScene scene;
  scene.theme = musicTheme(room, battle, override);
  scene.waiting = waiting;
  if (battle.inBattle) {
    scene.place = PlaceKind::Battle;
    scene.ambience = Ambience::None;
    // Returns early so that the room's place and ambience cannot replace those of the battle.
    return scene;
  }
  if (room.kind == "cave")
    scene.place = PlaceKind::Cave;
  else if (room.kind == "forest")
    scene.place = PlaceKind::Forest;
  else if (room.kind == "route")
    scene.place = PlaceKind::Route;
  const std::string& name = room.ambience;
  // Must come before the plain name tests, which would otherwise keep birds and forest at night.
  if (night && (name == "forest" || name == "birds"))
    scene.ambience = Ambience::Wind;
  else if (name == "wind")
    scene.ambience = Ambience::Wind;
  else if (name == "water")
    scene.ambience = Ambience::Water;
  else if (name == "birds")
    scene.ambience = Ambience::Birds;
  else if (name == "forest")
    scene.ambience = Ambience::Forest;
  else if (name == "cave")
    scene.ambience = Ambience::Cave;
  return scene;
}

void setScene(AudioThread& audio, const AudioScene& scene) {
  audio.setScene(scene.theme, scene.waiting, static_cast<std::int32_t>(scene.place),
                 static_cast<std::int32_t>(scene.ambience));
}

}  // namespace yorl
