// The one test authority of a test process, trusted by the network layers through SSL_CERT_FILE.
#pragma once

#include "doubles/test_authority.h"

namespace yorl::test {

// Made on first use in a temporary folder and named in SSL_CERT_FILE for the rest of the process.
// Call it before any connection thread runs: the environment is changed then.
const TestAuthority& trustedAuthority();
// A second authority that the network layers do not trust.
const TestAuthority& foreignAuthority();

}  // namespace yorl::test
