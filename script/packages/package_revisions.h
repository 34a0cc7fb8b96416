// Which packages restart when one registry replaces another, the affected-package check and client projections.
#pragma once

#include <memory>
#include <set>
#include <span>
#include <string>

#include "script/packages/package_registry.h"

namespace yorl::scriptPackages {

// An ordered set of package identities (byte-wise order).
using PackageIdentitySet = std::set<std::string>;

// At most 128 identities ("Too many affected packages"), each 1 to 64 bytes of "a"-"z", "0"-"9"
// and "_" beginning with a lower-case letter ("Invalid affected package identity").
void checkAffectedPackages(const PackageIdentitySet& packages);

// The same check under the name the transfer messages use for it.
inline void readAffectedPackages(const PackageIdentitySet& packages) { checkAffectedPackages(packages); }

// The packages whose actors must restart when next replaces previous: those whose revision changed,
// those present in only one registry, the explicitly affected ones ("Unknown restarted package" for
// an identity of neither registry), and every package that depends on one of them, in either registry.
PackageIdentitySet restartedPackages(const std::shared_ptr<const PackageRegistry>& previous,
                                     const std::shared_ptr<const PackageRegistry>& next,
                                     std::span<const std::string> affected);

// The registry's package set document as compact JSON; a client projection drops every package's
// "source". Asking a client projection for the executable form fails with
// "Client projection cannot become executable".
std::string clientProjection(const PackageRegistry& registry, PackageRepresentation representation);

}  // namespace yorl::scriptPackages
