// The one test authority of a test process, trusted by the network layers through their test-only setting.
#pragma once

#include "doubles/test_authority.h"

namespace yorl::test {

// Made on first use in a temporary folder and handed to platform::setTestTrustAnchors.
const TestAuthority& trustedAuthority();
// A second authority that the network layers do not trust.
const TestAuthority& foreignAuthority();

}  // namespace yorl::test
