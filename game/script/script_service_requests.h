// The table of service requests the interaction host answers: the first of them in a batch is handed to its service
// and the batch is presented only when it holds none.
#pragma once

#include <tuple>
#include <variant>

#include "script/script_effects.h"

namespace yorl {

using ScriptServiceRequests =
    std::tuple<RequestRandom, RequestDailyPrize, RequestShop, RequestExcavation, RequestPersonalTransaction,
               RequestContact, RequestRest, RequestTrainer, RequestWild>;

// Whether the effect is one of the requests of the host's table.
inline bool isScriptServiceRequest(const ScriptEffect& effect) {
  return []<class... Requests>(const ScriptEffect& held, std::tuple<Requests...>*) {
    return (std::holds_alternative<Requests>(held) || ...);
  }(effect, static_cast<ScriptServiceRequests*>(nullptr));
}

}  // namespace yorl
