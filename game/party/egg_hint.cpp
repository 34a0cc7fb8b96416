// The hatch hint of an Egg: the fewer steps remain, the closer the hint says it is to hatching.
#include "game/party/egg_hint.h"

#include "content/zevuduz.h"
#include "core/localization.h"

namespace yorl {

std::string eggHatchHint(const Localization& localization, const Zevuduz& egg) {
  std::string progress;
  if (egg.eggSteps <= 6) {
    progress = localization.text("zevuduz.egg.soon", "Sounds can be heard coming from inside! It will hatch soon!");
  } else if (egg.eggSteps <= 11) {
    progress = localization.text("zevuduz.egg.moving", "It appears to move occasionally. It may be close to hatching.");
  } else if (egg.eggSteps <= 41) {
    progress = localization.text("zevuduz.egg.wait", "What will hatch from this? It doesn’t seem close to hatching.");
  } else {
    progress = localization.text("zevuduz.egg.long_wait", "It looks like this Egg will take a long time to hatch.");
  }
  return localization.text("zevuduz.egg.description",
                           "Dizirud Egg. Its pale shell is covered with irregular spots. {progress}",
                           {{"progress", progress}});
}

}  // namespace yorl
