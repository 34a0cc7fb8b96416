// Splitting network addresses into authority, host, port and path, and telling loopback hosts apart.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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

// "localhost", "[::1]", or a dotted IPv4 address in 127.0.0.0/8 written as exactly four decimal
// parts from 0 to 255 without leading zeros. Other spellings that some resolvers still read as
// numbers ("127.1", "0177.0.0.1", "127.0.0.010") are refused, and so is every other name.
inline bool isLoopbackHost(std::string_view host) {
  if (host == "localhost" || host == "[::1]") return true;
  int parts = 0;
  while (true) {
    const std::size_t dot = host.find('.');
    const std::string_view part = host.substr(0, dot);
    if (part.empty() || part.size() > 3 || (part.size() > 1 && part.front() == '0')) return false;
    unsigned value = 0;
    for (const char c : part) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > 255 || (parts == 0 && value != 127)) return false;
    ++parts;
    if (dot == std::string_view::npos) break;
    host.remove_prefix(dot + 1);
  }
  return parts == 4;
}

// The numeric addresses a host accepted by isLoopbackHost stands for, found without any name
// lookup ("localhost" gives 127.0.0.1 and ::1); empty for every other host.
std::vector<std::string> loopbackAddresses(std::string_view host);

// True for a numeric IPv4 address in 127.0.0.0/8 or the IPv6 address ::1; names are never looked up.
bool isLoopbackAddress(std::string_view numeric);

}  // namespace yorl::platform
