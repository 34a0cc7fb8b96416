// A guard that gives a variable back its value when the scope ends, also when it ends by an exception.
#pragma once

namespace yorl {

template <class T>
class ScopeRestore {
 public:
  explicit ScopeRestore(T& variable) : variable_(variable), saved_(variable) {}
  ~ScopeRestore() { variable_ = saved_; }
  ScopeRestore(const ScopeRestore&) = delete;
  ScopeRestore& operator=(const ScopeRestore&) = delete;

 private:
  T& variable_;
  T saved_;
};

}  // namespace yorl
