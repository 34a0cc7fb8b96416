// The music theme, place kind and ambience that follow the room, the battle and the time of day.
#pragma once

#include <cstdint>
#include <string>

namespace yorl {

class AudioThread;

// The room attributes the choice reads.
struct SceneRoom {
  std::string kind;
  std::string terrain;
  std::string ambience;
  std::string music;
};

// The battle as the window sees it (a loaded link battle counts as a trainer battle).
struct BattleSnapshot {
  bool inBattle = false;
  bool wild = false;
  std::string opponent;
  std::string battleMusic;
};

// Place kinds and ambience numbers read by the audio thread.
enum class PlaceKind : std::int32_t { Other = 0, Route = 1, Forest = 2, Cave = 3, Battle = 4 };
enum class Ambience : std::int32_t { None = 0, Birds = 1, Wind = 2, Water = 3, Forest = 4, Cave = 5 };

std::string musicTheme(const SceneRoom& room, const BattleSnapshot& battle, const std::string& override);

struct AudioScene {
  std::string theme;
  // A battle message with a sound waits.
  bool waiting = false;
  PlaceKind place = PlaceKind::Other;
  Ambience ambience = Ambience::None;
};

AudioScene audioScene(const SceneRoom& room, const BattleSnapshot& battle, bool night, const std::string& override,
                      bool waiting);

// Hands the scene to the audio thread: theme and waiting flag under its lock, the numbers atomically.
void setScene(AudioThread& audio, const AudioScene& scene);

}  // namespace yorl
