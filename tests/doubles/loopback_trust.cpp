// The process's trusted and foreign test authorities, kept in a folder removed at exit.
#include "doubles/loopback_trust.h"

#include <cstdlib>
#include <memory>

#include "support/temp_folder.h"

namespace yorl::test {

namespace {

struct Authorities {
  TempFolder folder;
  TestAuthority trusted{folder.root(), "Orvane Test Authority"};
  TestAuthority foreign{folder.root(), "Foreign Test Authority"};
  // The same setting a person would use to trust a private authority; the system's folder stays.
  Authorities() { setenv("SSL_CERT_FILE", trusted.certificateFile().c_str(), 1); }
};

Authorities& authorities() {
  static Authorities instance;
  return instance;
}

}  // namespace

const TestAuthority& trustedAuthority() { return authorities().trusted; }
const TestAuthority& foreignAuthority() { return authorities().foreign; }

}  // namespace yorl::test
