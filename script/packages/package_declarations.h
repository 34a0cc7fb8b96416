// Compiles one package of a package set into the registry under construction.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "script/packages/package_readers.h"
#include "script/packages/package_registry_impl.h"
#include "script/script_types.h"

namespace yorl::scriptPackages {

struct PackageSetPosition;

struct PackageHostContract;

// What the sections of one package share while it compiles; nothing of it outlives the package.
struct PackageCompilation {
  const Json& runtime;
  const Json& declarations;
  std::string_view package;  // in registry storage
  ScriptApiVersion apiVersion;
  bool generalChat = false;
  std::string_view source;                      // empty in a client projection
  NameSet actorIds;                             // the actors this package declares
  std::vector<std::string_view> visibleActors;  // its personally visible actors, in entry order
  std::vector<std::string_view> journals;       // its journal ids, in declaration order
};

// "major.minor.patch" with canonical decimal components within the Lua API bounds, or nothing.
std::optional<ScriptApiVersion> parsePackageApi(std::string_view text);

// True when version is the same as or later than required (major, then minor, then patch).
bool packageApiAtLeast(const ScriptApiVersion& version, const ScriptApiVersion& required);

// Compiles the package object (members "revision" and "runtime") against the host contract.
// `position`, when given, names each member as its reading begins.
void compileDeclarations(PackageRegistry& registry, const Json& package, const PackageHostContract& contract,
                         PackageSetPosition* position = nullptr);

}  // namespace yorl::scriptPackages
