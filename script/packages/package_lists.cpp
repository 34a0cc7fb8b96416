// Pooled package texts and lists, and the owned progress flag test.
#include "script/packages/package_lists.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "script/packages/package_registry_impl.h"

namespace yorl::scriptPackages {

std::string_view internPackageText(PackageRegistry& registry, const Json& value, std::size_t maximumBytes) {
  return registry.impl().storage.storeText(readPackageText(value, maximumBytes));
}

std::span<const std::string_view> readPackageList(PackageRegistry& registry, const Json& value,
                                                  std::size_t maximumEntries) {
  if (!value.is_array() || value.size() > maximumEntries) throw std::invalid_argument("Invalid package array");
  std::vector<std::string> texts;
  texts.reserve(value.size());
  for (const Json& element : value) {
    std::string text = readPackageText(element, 128);
    if (std::find(texts.begin(), texts.end(), text) != texts.end()) {
      throw std::invalid_argument("Duplicate package list member");
    }
    texts.push_back(std::move(text));
  }
  // Stored only once the whole list is accepted, so a refused list leaves nothing behind.
  auto& storage = registry.impl().storage;
  std::vector<std::string_view> views;
  views.reserve(texts.size());
  for (const auto& text : texts) views.push_back(storage.storeText(text));
  return storage.storeList(std::move(views));
}

bool isOwnedProgressFlag(std::span<const StateFieldDeclaration> fields, std::string_view progressFlag) {
  // A field without a backing backs nothing, so the empty flag is never owned.
  if (progressFlag.empty()) return false;
  return std::any_of(fields.begin(), fields.end(), [progressFlag](const StateFieldDeclaration& field) {
    const auto* defaultValue = std::get_if<bool>(&field.defaultValue);
    return field.progressFlag == progressFlag && field.type == StateFieldType::boolean && defaultValue != nullptr &&
           !*defaultValue;
  });
}

}  // namespace yorl::scriptPackages
