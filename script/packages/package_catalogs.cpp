// The message catalogs of a package.
#include "script/packages/package_catalogs.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "script/packages/host_contract.h"
#include "script/packages/package_registry_impl.h"

namespace yorl::scriptPackages {

namespace {

// Checks a package's message catalogs, one per language, and records each as JSON text together
// with its package, domain and language. readMessages checks one language and returns its set of
// keys, which readCatalogs compares across languages before adding them to the registry's text
// keys. The sizes below bound the input before its entries are walked.
constexpr std::size_t kMaxLanguages = 32;
constexpr std::size_t kMaxLanguageBytes = 35;
constexpr std::size_t kMaxMessages = 4096;
constexpr std::size_t kMaxForms = 8;
constexpr std::size_t kMaxFormBytes = 65536;

// Each message needs one to eight text forms. The forms are read just for their checks and the
// result is dropped, since the catalog is stored whole by the caller.
NameSet readMessages(const Json& messages, const PackageHostContract& contract) {
  if (!messages.is_object() || messages.size() > kMaxMessages) throw std::invalid_argument("Invalid package object");
  NameSet keys;
  for (const auto& message : messages.items()) {
    // A package may add text keys but not reuse one of the host's.
    if (contract.textKeys.contains(message.key())) throw std::invalid_argument("Package shadows host text");
    keys.insert(message.key());
    const Json& forms = message.value().at("forms");
    if (!forms.is_array() || forms.size() > kMaxForms) throw std::invalid_argument("Invalid package array");
    if (forms.empty()) throw std::invalid_argument("Empty package message");
    for (const Json& form : forms) readPackageText(form, kMaxFormBytes);
  }
  return keys;
}

}  // namespace

std::string packageTextDomain(std::string_view packageId) {
  std::string domain = "script-";
  domain += packageId;
  // The offset 7 is the length of "script-", so the replacement starts at the identity: "my_pack"
  // gives "script-my-pack".
  std::replace(domain.begin() + 7, domain.end(), '_', '-');
  return domain;
}

void readCatalogs(PackageRegistry& registry, const Json& catalogs, const PackageHostContract& contract,
                  std::string_view packageId) {
  if (!catalogs.is_object() || catalogs.size() > kMaxLanguages) throw std::invalid_argument("Invalid package object");
  auto& impl = registry.impl();
  const std::string domain = packageTextDomain(packageId);
  // Empty until the first language is read, which keeps "no language yet" apart from "a language
  // with no messages".
  std::optional<NameSet> packageKeys;
  for (const auto& member : catalogs.items()) {
    const std::string& language = member.key();
    const Json& catalog = member.value();
    if (language.empty() || language.size() > kMaxLanguageBytes) {
      throw std::invalid_argument("Invalid package language");
    }
    if (catalog.at("domain") != Json(domain) || catalog.at("language") != Json(language)) {
      throw std::invalid_argument("Package catalog identity mismatch");
    }
    impl.catalogs.push_back({impl.storage.storeText(packageId), impl.storage.storeText(domain),
                             impl.storage.storeText(language), impl.storage.storeText(catalog.dump())});
    NameSet keys = readMessages(catalog.at("messages"), contract);
    // The first language sets the reference. If it has keys a and b, a later one with just a is
    // refused, and so is one with a, b and c.
    if (!packageKeys) {
      packageKeys = std::move(keys);
    } else if (keys != *packageKeys) {
      throw std::invalid_argument("Package catalog keys differ by language");
    }
  }
  if (!packageKeys) return;
  for (const auto& key : *packageKeys) {
    // The keys are added once, after all languages agree. Adding them per language would make the
    // second language look like a duplicate owner.
    if (!impl.textKeys.insert(key).second) throw std::invalid_argument("Duplicate package catalog owner");
  }
}

}  // namespace yorl::scriptPackages
