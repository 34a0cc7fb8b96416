// The lookup through which one feature group reaches another: only by an interface the other group declares in its
// links header (or one of the core's feature interfaces), never by its concrete feature class.
#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "game/base/feature.h"

namespace yorl {

// What a link may name: an abstract interface. A feature class itself is refused at compile time, so a group cannot
// reach into another group's feature by its class.
template <class Interface>
concept LinkInterface = std::is_abstract_v<Interface> && !std::derived_from<Interface, Feature>;

class Links {
 public:
  // The list is the game's ordered feature list; it is read at every lookup, so features added later are found too.
  explicit Links(const std::vector<std::unique_ptr<Feature>>& features) : features_(&features) {}

  // The first feature in list order that offers the interface, or nullptr.
  template <LinkInterface Interface>
  Interface* find() const {
    for (const auto& feature : *features_) {
      if (auto* offered = dynamic_cast<Interface*>(feature.get())) return offered;
    }
    return nullptr;
  }

  // The first feature that offers the interface; std::logic_error when none does (a registration fault).
  template <LinkInterface Interface>
  Interface& get() const {
    if (Interface* offered = find<Interface>()) return *offered;
    throw std::logic_error(std::string("No feature offers ") + typeid(Interface).name());
  }

  // Every feature that offers the interface, in list order.
  template <LinkInterface Interface>
  std::vector<Interface*> all() const {
    std::vector<Interface*> offering;
    for (const auto& feature : *features_) {
      if (auto* offered = dynamic_cast<Interface*>(feature.get())) offering.push_back(offered);
    }
    return offering;
  }

 private:
  const std::vector<std::unique_ptr<Feature>>* features_;
};

}  // namespace yorl
