// Pooled package texts and lists, and the owned progress flag test shared by several sections.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "script/packages/package_readers.h"
#include "script/packages/package_records.h"

namespace yorl::scriptPackages {

class PackageRegistry;

// Reads a package text of at most maximumBytes and keeps a copy in the registry's text storage.
std::string_view internPackageText(PackageRegistry& registry, const Json& value, std::size_t maximumBytes);

// Reads an array of at most maximumEntries distinct texts of at most 128 bytes into registry storage.
// "Invalid package array", "Duplicate package list member" and the text reader's messages.
std::span<const std::string_view> readPackageList(PackageRegistry& registry, const Json& value,
                                                  std::size_t maximumEntries);

// True when one field backs exactly this progress flag, is boolean and defaults to false.
bool isOwnedProgressFlag(std::span<const StateFieldDeclaration> fields, std::string_view progressFlag);

}  // namespace yorl::scriptPackages
