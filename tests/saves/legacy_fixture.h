// A mid-game state for the text save tests and its text save bytes.
#pragma once

#include <sstream>
#include <string>

#include "saves/legacy_save.h"
#include "saves/save_fixture.h"

namespace yorl::test {

// A state the text save can hold: no zone, two party Zevuduz with origin facts, one stored egg.
inline State legacyState() {
  State state;
  state.playerName = "Mira";
  state.flags = {"badge:river", "story:met_guide"};
  state.defeated = {"trainer_a"};
  state.caught = {25};
  state.party = {sampleZevuduz(1), sampleZevuduz(2)};
  for (Zevuduz& zevuduz : state.party) zevuduz.instanceId.clear();
  state.party[1].nickname = "Spark \"Two\"";
  state.party[1].feedingDay = FeedingDay{"20240601", 2, std::nullopt};
  Zevuduz egg;
  egg.species = 1;
  egg.level = 1;
  egg.hp = 0;
  egg.eggSteps = 40;
  egg.eggOrigin = EggOrigin{1, "20240602", std::nullopt, std::nullopt};
  state.storage = {egg};
  return state;
}

inline std::string legacyText(const State& state) {
  std::ostringstream out;
  writeLegacySave(saveDatabase(), state, out);
  return out.str();
}

// The text save of the state without its save-name record, as saves older than the record read.
inline std::string unnamedLegacyText(const State& state) {
  std::string text = legacyText(state);
  const std::string record = "\"metadata:save-name:\"\n";
  text.erase(text.find(record), record.size());
  const auto start = text.find("\n", text.find("\n", text.find("\n", text.find('\n') + 1) + 1) + 1) + 1;
  const auto end = text.find('\n', start);
  text.replace(start, end - start, std::to_string(std::stoi(text.substr(start, end - start)) - 1));
  return text;
}

// The text save of the state with that save name.
inline std::string namedLegacyText(State state, const std::string& name) {
  state.saveName = name;
  return legacyText(state);
}

inline State readLegacyText(const std::string& text) {
  std::istringstream in(text);
  return readLegacySave(saveDatabase(), in);
}

}  // namespace yorl::test
