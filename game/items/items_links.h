// What the items group offers the other feature groups: the money and Bag rules of the shops (the room left in the
// Bag for an item, the prices and balances).
#pragma once

#include "game/items/commerce.h"
