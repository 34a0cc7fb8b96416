// The heap-held optional JSON value: copying, assignment and comparison.
#include "core/optional_json.h"

#include <nlohmann/json.hpp>

namespace yorl {

// The value sits behind a unique_ptr whose null state means empty. The special members are defined
// here because destroying the pointer needs the complete JSON type. Copies allocate their own
// value, while moves pass the pointer on and leave the source empty.
OptionalJson::OptionalJson() noexcept = default;
OptionalJson::OptionalJson(std::nullopt_t) noexcept {}
OptionalJson::OptionalJson(nlohmann::json value) : value_(std::make_unique<nlohmann::json>(std::move(value))) {}
OptionalJson::OptionalJson(const OptionalJson& other)
    : value_(other.value_ ? std::make_unique<nlohmann::json>(*other.value_) : nullptr) {}
OptionalJson::OptionalJson(OptionalJson&& other) noexcept = default;
OptionalJson::~OptionalJson() = default;

OptionalJson& OptionalJson::operator=(const OptionalJson& other) {
  if (this != &other) value_ = other.value_ ? std::make_unique<nlohmann::json>(*other.value_) : nullptr;
  return *this;
}

OptionalJson& OptionalJson::operator=(OptionalJson&& other) noexcept = default;

OptionalJson& OptionalJson::operator=(nlohmann::json value) {
  // Reuses the existing allocation, so references taken through operator* stay valid.
  if (value_) {
    *value_ = std::move(value);
  } else {
    value_ = std::make_unique<nlohmann::json>(std::move(value));
  }
  return *this;
}

void OptionalJson::reset() noexcept { value_.reset(); }

bool operator==(const OptionalJson& a, const OptionalJson& b) {
  // An empty object therefore differs from one that holds a JSON null.
  if (!a.value_ || !b.value_) return !a.value_ && !b.value_;
  return *a.value_ == *b.value_;
}

}  // namespace yorl
