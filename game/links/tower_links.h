// What the Vodara Zozuv offers the other feature groups: the prizes of its Battle Point exchange, and what is found
// through the feature list.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace yorl {

// A prize of the exchange: the item and its cost in Battle Points.
struct TowerPrize {
  std::string_view item;
  std::int32_t cost = 0;
};

// The prizes of the Battle Point exchange, in the clerk's order.
std::span<const TowerPrize> towerPrizes();

// The reception desk the world's clerk opens.
class TowerReception {
 public:
  virtual ~TowerReception() = default;
  // The entry menu: own team, rental team or the rules.
  virtual void openTowerRoot() = 0;
};

// Whether a tower challenge is under way, for what the world refuses during one, and how far it got.
class TowerChallenge {
 public:
  virtual ~TowerChallenge() = default;
  virtual bool towerChallengeRunning() const = 0;
  // The battles won in the running challenge; a floor above the next one stays closed.
  virtual std::int32_t towerWins() const = 0;
};

// Where the challenge's notes about damaged progress it worked around go; the player hears nothing of them.
class TowerDiagnostics {
 public:
  virtual ~TowerDiagnostics() = default;
  virtual void setTowerDiagnosticLog(std::function<void(const std::string&)> log) = 0;
};

}  // namespace yorl
