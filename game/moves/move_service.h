// The move service of the Move Reminder and the Move Deleter: a Zevuduz of the party remembers a level-up move or
// forgets a known one, the rules are explained, and old machines are exchanged. The whole conversation lives in the
// open menu's identifier "move_service:service:phase:index:move:old"; every answer checks it again.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/base/feature.h"
#include "game/base/feature_context.h"
#include "game/links/moves_links.h"

namespace yorl {

class Database;
class Game;
class Localization;
class State;
class Zevuduz;

// The parsed menu identifier; index is -1 when absent or not a number.
struct MoveServiceMenuId {
  std::string service;
  std::string phase;
  int index = -1;
  std::string move;
  std::string old;
};

std::string formatMoveServiceMenuId(const std::string& service, const std::string& phase, int index,
                                    const std::string& move, const std::string& old);
MoveServiceMenuId parseMoveServiceMenuId(const std::string& id);

// The level-up moves of the Zevuduz's current species up to its level that it does not know, in learnset order,
// each once; empty for an Egg or a species the tables lack.
std::vector<std::string> rememberableMoves(const Database& database, const Zevuduz& zevuduz);
// The old machines the Bag holds, in table order.
std::vector<std::string> heldOldMachines(const State& state);
// What handing in `copies` of the old machine gives: the swap or the refund text.
std::string machineExchangeOffer(const Localization& localization, const Database& database, const std::string& item,
                                 std::int64_t copies);
std::string moveServiceRules(const Localization& localization, const MoveServiceMenuId& id);
// The text of a refused exchange (codes 1 to 6); std::logic_error for any other code.
std::string machineExchangeFailure(const Localization& localization, int code);
// "{move}. Power {power}, accuracy {accuracy}, PP {pp}. {description}" of a move the database holds.
std::string moveBaseDetail(const Localization& localization, const Database& database, const std::string& move);

// Owns "move_service:" and takes the characters whose role is "move_reminder" or "move_deleter".
class MoveServiceFeature final : public Feature, public MoveLearning {
 public:
  explicit MoveServiceFeature(FeatureContext& context)
      : tools_(context.tools), links_(context.links), core_(context.core) {}

  std::span<const MenuIdPattern> menuIds() const override;
  bool interact(const Actor& actor) override;
  bool choose(const std::string& menuId, int row) override;
  bool help(const std::string& menuId, int row) override;
  bool back(const std::string& menuId) override;

  // Opens the menu of one step, or says why it cannot.
  void moveServiceMenu(const std::string& service, const std::string& phase, int index, const std::string& move,
                       const std::string& old);

  // MoveLearning
  std::string growthEventText(const GrowthEvent& event) const override;
  TableData moveDetailTable(const Zevuduz& member, int index) const override;
  std::string moveFullDetail(const Zevuduz& member, int index) const override;
  void beginEvolution(const Zevuduz& before, const Zevuduz& after) override;
  bool runPendingLearning() override;

 private:
  std::string text(const std::string& key, const std::string& english,
                   std::map<std::string, std::string> arguments = {}) const;
  void say(const std::string& text);
  // Leaves the open menu: no menu is open afterwards.
  void leaveOpenMenu();
  bool serviceAvailable(const MoveServiceMenuId& id) const;
  // The row of the list a confirmation was asked from: the chosen move, or the move it would replace.
  std::optional<int> chosenRowBeforeConfirm(const MoveServiceMenuId& id) const;
  void chooseForZevuduz(const MoveServiceMenuId& id, int row);
  void forget(const MoveServiceMenuId& id);
  void remember(const MoveServiceMenuId& id);
  void exchange(const MoveServiceMenuId& id);
  void announceSuccess(const MoveServiceMenuId& id, const std::string& success);

  Toolbox tools_;
  Links links_;
  CoreFlow& core_;
};

}  // namespace yorl
