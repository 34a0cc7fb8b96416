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

// Whether a tower challenge runs; its battles leave no lasting record.
class TowerRunStatus {
 public:
  virtual ~TowerRunStatus() = default;
  virtual bool towerRunActive() const = 0;
};

}  // namespace yorl
