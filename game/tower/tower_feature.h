// The Vodara Zozuv menus: entry, picks, rental teams, leaving a challenge and the prize exchange.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/zevuduz.h"
#include "core/localized_text.h"
#include "game/feature.h"

namespace yorl {

class Game;

// A prize of the exchange: the item and its cost in Battle Points.
struct TowerPrize {
  std::string_view item;
  std::int32_t cost = 0;
};

// The prizes of the Battle Point exchange, in the clerk's order.
std::span<const TowerPrize> towerPrizeTable();

class TowerFeature final : public Feature {
 public:
  explicit TowerFeature(Game& game);

  std::span<const MenuIdPattern> menuIds() const override;
  bool choose(const std::string& menuId, int row) override;
  bool back(const std::string& menuId) override;

  // Opens "towerentry", "towerpick", "towerrental" or "towerabort" with rows rendered in the language of the
  // moment; std::invalid_argument "Invalid Tower menu" or "Empty Tower menu".
  void openTowerMenu(const std::string& id, std::vector<LocalizedText> menuRows);
  void openTowerRoot();
  // One row per party member (selected ones marked), then the start row with the count.
  void towerPickMenu();

  // The challenge itself is run by the battle flow, which installs these; until then starting or leaving one is
  // refused as not available.
  std::function<void(std::vector<Zevuduz>)> beginTowerChallenge;
  std::function<void()> returnToTowerLobby;

 private:
  void chooseEntry(int row);
  void choosePick(int row);
  void chooseAbort(int row);
  void choosePrize(int row);
  void begin(std::vector<Zevuduz> team);
  void say(const std::string& key, const std::string& english);

  Game& game_;
};

}  // namespace yorl
