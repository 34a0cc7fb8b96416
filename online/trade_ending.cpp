// The narration of a trade's end.
#include "online/trade_ending.h"

#include "core/localization.h"
#include "game/base/neighbour_rules.h"
#include "game/base/terms.h"

namespace yorl {

TradeEnding tradeEnding(bool cancelled, const std::optional<Zevuduz>& received, const Zevuduz* placed,
                        const std::string& partnerName) {
  TradeEnding ending;
  if (cancelled) {
    ending.text = localizedText("trade.cancelled", "The trade was cancelled.", {});
    return ending;
  }
  if (placed == nullptr) {
    ending.text = localizedText("trade.complete", "The trade is complete.", {});
    return ending;
  }
  const Zevuduz& arrived = received ? *received : *placed;
  const LocalizedText name = arrived.eggSteps != 0 ? localizedText("trade.received.egg", "an Egg", {})
                                                   : LocalizedText([arrived](const Localization& localization) {
                                                       return localizedZevuduzName(localization, arrived, false);
                                                     });
  ending.text =
      partnerName.empty()
          ? localizedText("trade.received", "The trade is complete. You received {zevuduz}.", {{"zevuduz", name}})
          : localizedText("trade.received.from", "The trade is complete. You received {zevuduz} from {trainer}.",
                          {{"zevuduz", name}, {"trainer", LocalizedText(partnerName)}});
  if (placed->eggSteps != 0) return ending;
  if (arrived.species == placed->species) {
    ending.cryCue = cryCueKeyFor(placed->species, isShiny(*placed));
  } else {
    ending.evolvedFrom = arrived.species;
  }
  return ending;
}

}  // namespace yorl
