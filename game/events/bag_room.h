// The Bag's room rule of the rewards: at most 9999 of an item, and a new item only while the Bag holds fewer than
// 10000 different items.
#pragma once

#include <string>

namespace yorl {

class State;

bool bagHasRoomFor(const State& state, const std::string& item);

}  // namespace yorl
