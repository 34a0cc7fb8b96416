// Which certificate authorities the network layers trust, chosen in one place for HTTPS and secure WebSocket alike.
#pragma once

#include <string>

namespace yorl::platform {

// Where the trusted authorities are read from. Both empty means none is trusted.
struct TrustAnchors {
  // A PEM file of authorities; empty for none.
  std::string file;
  // A folder of hashed authority files (several joined by ":"); empty for none.
  std::string folder;
};

// SSL_CERT_FILE and SSL_CERT_DIR when set (non-empty), each in place of the system's default
// file or folder; otherwise the system's defaults. A file that does not exist is left out, so
// every layer trusts the same set. Read anew for each connection. Certificate and host-name
// checks are never switched off.
TrustAnchors trustAnchors();

}  // namespace yorl::platform
