// One queued output of the game object (text, cues, sounds, vibration) and the battle snapshot it carries.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/zevuduz.h"
#include "core/audio_event.h"

namespace yorl {

// The battle as it stood when an output was made.
struct BattlePresentationState {
  std::vector<Zevuduz> party;
  std::vector<Zevuduz> opponents;
  std::int32_t playerActive = 0;
  std::int32_t opponentActive = 0;
  Weather weather = Weather::None;
  bool weatherNegated = false;
  bool playerTailwind = false;
  bool opponentTailwind = false;
};

struct GameOutput {
  // What is spoken; empty for an output that only carries sounds.
  std::string text;
  std::vector<AudioEvent> cues;
  // Numbers of the controller vibration patterns to start, in order.
  std::vector<std::int32_t> vibrations;
  bool interrupt = false;
  // The spoken position of the focused menu row: never makes the game wait.
  bool positionAnnouncement = false;
  // Replaces the default sound of the first cue.
  std::string cueSound;
  std::vector<std::string> sounds;
  std::vector<std::string> quietSounds;
  // Zevuduz cries ("cry." and the species number), played beside the named sounds.
  std::vector<std::string> cries;
  // Released from the pending queue, the game waits for the player's acknowledgement.
  bool waits = true;
  // A passing notice: removed by the next presentation and never spoken over real text.
  bool transient = false;
  std::string language;
  std::shared_ptr<const BattlePresentationState> battleSnapshot;
  // Shown on screen and in braille instead of text when not empty.
  std::string displayText;
  bool excludedFromDisplay = false;
  // A line of the multiplayer chat: while the player works in the chat window, it is spoken there.
  bool chat = false;
};

// Removes every position announcement and keeps the order of the rest.
void removePositionAnnouncements(std::vector<GameOutput>& outputs);

}  // namespace yorl
