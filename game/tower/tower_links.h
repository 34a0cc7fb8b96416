// What the Vodara Zozuv offers the other feature groups; found through the feature list.
#pragma once

namespace yorl {

// The reception desk the world's clerk opens.
class TowerReception {
 public:
  virtual ~TowerReception() = default;
  // The entry menu: own team, rental team or the rules.
  virtual void openTowerRoot() = 0;
};

// Whether a Vodara Zozuv challenge runs, as the system menus ask before offering its end.
class TowerChallenge {
 public:
  virtual ~TowerChallenge() = default;
  virtual bool towerChallengeActive() const = 0;
};

}  // namespace yorl
