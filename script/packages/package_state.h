// Typed state fields of a package and the history that keeps personal state compatible across revisions.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "script/packages/package_readers.h"
#include "script/packages/package_records.h"

namespace yorl::scriptPackages {

class PackageRegistry;

// Reads a fields object (at most 64 typed field declarations, in name order) into plain records.
// allowBacking: whether a boolean field may back a progress flag (personal state and history).
std::vector<StateFieldDeclaration> readStateFieldList(const Json& fields, bool allowBacking);

// readStateFieldList, kept in the registry's list storage for the registry's whole life.
std::span<const StateFieldDeclaration> readStateFields(const Json& fields, PackageRegistry& registry,
                                                       bool allowBacking);

// Merges the registry's personal state declarations into the previous state history and returns the
// new history as compact JSON; refuses a changed type or backing, a narrowed domain and a progress
// flag that backs two fields anywhere in the history.
std::string checkStateCompatibility(const PackageRegistry& registry, std::string_view history);

}  // namespace yorl::scriptPackages
