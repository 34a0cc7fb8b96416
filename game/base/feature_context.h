// What every feature group is handed when the game makes it: the core's toolbox, the lookup of the interfaces other
// groups offer, and the requests a feature may make of the core, one reference per role, so that a group holds only
// the roles it asks of. A group sees the core through this alone.
#pragma once

#include "game/base/core_requests.h"
#include "game/base/feature_links.h"
#include "game/base/toolbox.h"

namespace yorl {

struct FeatureContext {
  Toolbox tools;
  Links links;
  CoreFlow& core;
  CoreMenus& coreMenus;
  CoreSettings& coreSettings;
};

}  // namespace yorl
