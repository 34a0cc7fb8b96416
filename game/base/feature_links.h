// The lookup through which one feature group reaches another: only by an interface the other group declares in its
// links header (or one of the core's feature interfaces), never by its concrete feature class.
#pragma once

#include <concepts>
#include <cstddef>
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
  //
  // Features are only ever appended to the list, never taken out or replaced, so the first one that offers an
  // interface stays the first: the answer is remembered, and while there is none, how far the list was searched, so
  // that a longer list is searched past that point only. The search casts through the feature classes, and a key
  // press asks for interfaces hundreds of times.
  template <LinkInterface Interface>
  Interface* find() const {
    const void* const interface = interfaceKey<Interface>();
    Offer* offer = nullptr;
    for (Offer& known : offers_) {
      if (known.interface == interface) {
        offer = &known;
        break;
      }
    }
    if (offer == nullptr) offer = &offers_.emplace_back(Offer{interface, 0, nullptr});
    const std::vector<std::unique_ptr<Feature>>& features = *features_;
    for (; offer->offered == nullptr && offer->searched < features.size(); ++offer->searched) {
      if (Interface* offered = dynamic_cast<Interface*>(features[offer->searched].get())) {
        offer->offered = offered;
        break;
      }
    }
    return static_cast<Interface*>(offer->offered);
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
  // An interface asked for: its key, how much of the list was searched for it, and the feature's face once found.
  struct Offer {
    const void* interface;
    std::size_t searched;
    void* offered;
  };

  // One address per interface type, the same in every object of the program.
  template <class Interface>
  static const void* interfaceKey() {
    static const char key = 0;
    return &key;
  }

  const std::vector<std::unique_ptr<Feature>>* features_;
  mutable std::vector<Offer> offers_;
};

}  // namespace yorl
