// Keeping a script package's stored condition observations in step with the conditions it declares.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace yorl {

namespace scriptPackages {
class PackageRegistry;
}

// A stored value of a script package: a boolean, a 64-bit integer or a string.
using PackageValue = std::variant<bool, std::int64_t, std::string>;
using PackageValues = std::map<std::string, PackageValue>;

// Drops every "condition_" entry the package no longer declares and requires a boolean for each
// declared one; std::invalid_argument "Missing or invalid condition observation" otherwise (the
// drops have been made by then).
void checkConditionObservations(const scriptPackages::PackageRegistry& registry, PackageValues& values,
                                const std::string& package);

}  // namespace yorl
