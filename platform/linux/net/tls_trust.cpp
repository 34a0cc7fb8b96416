// The trusted authorities: the locations OpenSSL would use, named once for libcurl and Beast.
#include "platform/tls_trust.h"

#include <openssl/x509.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace yorl::platform {

namespace {

std::string fromEnvironment(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : (fallback != nullptr ? fallback : "");
}

}  // namespace

TrustAnchors trustAnchors() {
  TrustAnchors anchors;
  anchors.file = fromEnvironment(X509_get_default_cert_file_env(), X509_get_default_cert_file());
  anchors.folder = fromEnvironment(X509_get_default_cert_dir_env(), X509_get_default_cert_dir());
  // libcurl refuses a missing file while OpenSSL's defaults skip it: leave it out for both.
  std::error_code error;
  if (!anchors.file.empty() && !std::filesystem::is_regular_file(anchors.file, error)) anchors.file.clear();
  return anchors;
}

}  // namespace yorl::platform
