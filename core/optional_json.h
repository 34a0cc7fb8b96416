// An optional JSON value held on the heap, so records can carry one while their headers see only the
// forward declaration of the JSON type.
#pragma once

#include <memory>
#include <optional>

#include <nlohmann/json_fwd.hpp>

namespace yorl {

// Behaves like std::optional<nlohmann::json>: copies are deep, equal when both are empty or both hold
// equal values. Code that reads or sets the value includes <nlohmann/json.hpp>.
class OptionalJson {
 public:
  OptionalJson() noexcept;
  OptionalJson(std::nullopt_t) noexcept;
  OptionalJson(nlohmann::json value);
  OptionalJson(const OptionalJson& other);
  OptionalJson(OptionalJson&& other) noexcept;
  OptionalJson& operator=(const OptionalJson& other);
  OptionalJson& operator=(OptionalJson&& other) noexcept;
  OptionalJson& operator=(nlohmann::json value);
  ~OptionalJson();

  bool has_value() const noexcept { return value_ != nullptr; }
  explicit operator bool() const noexcept { return has_value(); }
  void reset() noexcept;

  // The held value; only when one is held.
  nlohmann::json& operator*() noexcept { return *value_; }
  const nlohmann::json& operator*() const noexcept { return *value_; }
  nlohmann::json* operator->() noexcept { return value_.get(); }
  const nlohmann::json* operator->() const noexcept { return value_.get(); }

  friend bool operator==(const OptionalJson& a, const OptionalJson& b);

 private:
  std::unique_ptr<nlohmann::json> value_;
};

}  // namespace yorl
