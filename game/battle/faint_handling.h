// Faints: announced once, processed once (friendship or experience), the next opponent, the forced switch, the end.
#pragma once

namespace yorl {

class Game;
class BattleFeature;

// The side's active battler is announced as fainted unless that was done; true when it was announced now.
bool announceFainted(Game& game, BattleFeature& flow, bool side);
// Friendship loss for the player's battler, or the experience of the defeated opponent for the party; once per side.
void faintAndExperience(Game& game, BattleFeature& flow, bool side);
// After the faints of a step: true when it took over the flow (a menu, the next turn or the battle's end).
bool handleBattleFaints(Game& game, BattleFeature& flow);

}  // namespace yorl
