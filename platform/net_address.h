// Splitting network addresses into authority, host, port and path, and telling loopback hosts apart.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace yorl::platform {

// The bytes after "scheme://" up to the first "/", "?" or "#" (or the end); empty without "://".
inline std::string_view addressAuthority(std::string_view url) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return {};
  const std::string_view rest = url.substr(scheme + 3);
  return rest.substr(0, rest.find_first_of("/?#"));
}

// The path with its query (everything after the authority); empty when there is none.
inline std::string_view addressPath(std::string_view url) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return {};
  const std::string_view rest = url.substr(scheme + 3);
  const std::size_t end = rest.find_first_of("/?#");
  return end == std::string_view::npos ? std::string_view{} : rest.substr(end);
}

// The host of the authority: brackets kept for IPv6, the port and any user part left out.
inline std::string_view addressHost(std::string_view url) {
  std::string_view authority = addressAuthority(url);
  const std::size_t at = authority.rfind('@');
  if (at != std::string_view::npos) authority.remove_prefix(at + 1);
  if (authority.starts_with('[')) {
    const std::size_t close = authority.find(']');
    return close == std::string_view::npos ? std::string_view{} : authority.substr(0, close + 1);
  }
  return authority.substr(0, authority.find(':'));
}

// The port text after the host; empty when none is given.
inline std::string_view addressPort(std::string_view url) {
  std::string_view authority = addressAuthority(url);
  const std::size_t at = authority.rfind('@');
  if (at != std::string_view::npos) authority.remove_prefix(at + 1);
  const std::string_view host = addressHost(url);
  const std::string_view rest = authority.substr(host.size());
  return rest.starts_with(':') ? rest.substr(1) : std::string_view{};
}

// True when no port is given, or the port is a decimal number from 1 to 65535.
inline bool addressPortValid(std::string_view url) {
  std::string_view authority = addressAuthority(url);
  const std::string_view host = addressHost(url);
  const std::string_view rest = authority.substr(
      authority.rfind('@') == std::string_view::npos ? host.size() : authority.rfind('@') + 1 + host.size());
  if (rest.empty()) return true;
  if (rest.size() < 2 || rest.size() > 6 || rest.front() != ':') return false;
  unsigned value = 0;
  for (const char c : rest.substr(1)) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value >= 1 && value <= 65535;
}

// "localhost", "[::1]" or an IPv4 address in 127.0.0.0/8.
inline bool isLoopbackHost(std::string_view host) {
  if (host == "localhost" || host == "[::1]") return true;
  if (!host.starts_with("127.")) return false;
  int dots = 0;
  int digits = 0;
  for (const char c : host) {
    if (c == '.') {
      if (digits == 0) return false;
      ++dots;
      digits = 0;
    } else if (c >= '0' && c <= '9' && digits < 3) {
      ++digits;
    } else {
      return false;
    }
  }
  return dots == 3 && digits > 0;
}

}  // namespace yorl::platform
