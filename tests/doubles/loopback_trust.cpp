// The process's trusted and foreign test authorities, kept in a folder removed at exit.
#include "doubles/loopback_trust.h"

#include <memory>

#include "platform/tls_trust.h"
#include "support/temp_folder.h"

namespace yorl::test {

namespace {

struct Authorities {
  TempFolder folder;
  TestAuthority trusted{folder.root(), "Orvane Test Authority"};
  TestAuthority foreign{folder.root(), "Foreign Test Authority"};
  Authorities() { platform::setTestTrustAnchors(trusted.certificateFile()); }
};

Authorities& authorities() {
  static Authorities instance;
  return instance;
}

}  // namespace

const TestAuthority& trustedAuthority() { return authorities().trusted; }
const TestAuthority& foreignAuthority() { return authorities().foreign; }

}  // namespace yorl::test
