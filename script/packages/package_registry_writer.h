// The records a registry under construction takes, written one at a time as a package section would write them.
#pragma once

#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "script/packages/package_records.h"
#include "script/packages/package_registry.h"
#include "script/packages/package_storage.h"

namespace yorl::scriptPackages {

// For registries assembled by hand (fixtures of the readers, the links and the services that query a registry):
// texts and lists go into the registry's own storage, so the records written stay valid as long as it lives.
class PackageRegistryWriter {
 public:
  explicit PackageRegistryWriter(PackageRegistry& registry);

  std::string_view text(std::string_view value);
  template <class Item>
  std::span<const Item> list(std::vector<Item> items) {
    return storage().storeList(std::move(items));
  }

  void setBaseWorld(std::string_view world);
  // The package set document the registry was read from; the context budgets count declarations in it.
  void setDocument(nlohmann::json document);

  // Appends the record to the list of its kind; the reference stays valid until the next record of that kind.
  template <class Record>
  Record& add(Record record);

  void declareTextKey(std::string_view key);
  void forgetTextKey(std::string_view key);
  void declareAudio(std::string_view package, std::string_view audio);
  void declareActorId(std::string_view id);
  void setIdentityOwner(std::string_view identity, std::string_view package);
  void useCalendar(std::string_view package);
  void usePresenceService(std::string_view package);
  void setSessionState(std::string_view package, std::span<const StateFieldDeclaration> fields);

  // Takes records out again, as a replaced package set could leave a registry without them.
  void removeCondition(std::string_view package, std::string_view id);
  void removeEnvironmentActor(std::string_view actor);
  void clearPresences();

 private:
  PackageStorage& storage();

  PackageRegistry::Impl& impl_;
};

}  // namespace yorl::scriptPackages
