// The stored receipt of a daily prize: its checks and its JSON form.
#pragma once

#include <nlohmann/json.hpp>

#include "game/base/state_records.h"

namespace yorl {

class Database;

// Throws std::invalid_argument "Invalid Save10 personal action receipt".
[[noreturn]] void throwInvalidPersonalActionReceipt();
void validatePersonalActionReceipt(const PersonalActionReceipt& receipt);
PersonalActionReceipt readPersonalActionReceipt(const Database& database, nlohmann::json value);
nlohmann::json writePersonalActionReceipt(const Database& database, const PersonalActionReceipt& receipt);

}  // namespace yorl
