// What the records group offers the other feature groups: the daily reward records that script packages keep.
#pragma once

#include "game/records/daily_reward_records.h"
