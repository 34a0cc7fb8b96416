// Building battle message lists.
#include "game/battle/battle_messages.h"

#include <utility>

namespace yorl {

BattleMessages singleBattleMessage(std::string key, std::string english,
                                   std::map<std::string, BattleMessageParameter> parameters) {
  BattleMessages messages;
  messages.push_back(BattleMessageEvent{std::move(key), std::move(english), std::move(parameters)});
  return messages;
}

}  // namespace yorl
