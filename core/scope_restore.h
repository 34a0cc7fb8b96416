// A guard that gives a variable back its value when the scope ends, also when it ends by an exception.
#pragma once

#include <utility>

namespace yorl {

template <class T>
class ScopeRestore {
 public:
  explicit ScopeRestore(T& variable) : variable_(variable), saved_(variable) {}
  // Sets the variable for the length of the scope.
  ScopeRestore(T& variable, T value) : variable_(variable), saved_(variable) { variable_ = std::move(value); }
  ~ScopeRestore() { variable_ = std::move(saved_); }
  ScopeRestore(const ScopeRestore&) = delete;
  ScopeRestore& operator=(const ScopeRestore&) = delete;

 private:
  T& variable_;
  T saved_;
};

}  // namespace yorl
