// The options of a story character's pastime menu: a spoken answer, another one once its flag is set.
#include <stdexcept>

#include "content/database.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/toolbox.h"
#include "game/world/world_feature.h"

namespace yorl {

void WorldFeature::choosePastime(const std::string& character, int row) {
  const std::vector<Pastime>& options = tools_.database.pastimes.at(character);
  if (row < 0 || static_cast<std::size_t>(row) >= options.size()) throw std::out_of_range("vector");
  const Pastime& option = options[static_cast<std::size_t>(row)];
  const bool repeated = !option.flag.empty() && !tools_.state.flags.insert(option.flag).second;
  const LocalizedText& said = repeated && option.repeatResponse ? *option.repeatResponse : option.response;
  tools_.present(said.render(tools_.localization), AudioEvent::MenuConfirm, true);
  // The option's own sound takes the place of every named sound of that answer; the menu stays open.
  if (!option.fifthText.empty()) tools_.outputs.last().sounds = {option.fifthText};
}

}  // namespace yorl
