// Loopback addresses read with the socket library's numeric parser, never through the name resolver.
#include "platform/net_address.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <array>

namespace yorl::platform {

std::vector<std::string> loopbackAddresses(std::string_view host) {
  if (!isLoopbackHost(host)) return {};
  // Named here rather than looked up: a hosts file or resolver could point "localhost" elsewhere.
  std::vector<std::string> numeric;
  if (host == "localhost") {
    numeric = {"127.0.0.1", "::1"};
  } else if (host == "[::1]") {
    numeric = {"::1"};
  } else {
    in_addr address{};
    std::array<char, INET_ADDRSTRLEN> text{};
    const std::string copy(host);
    if (inet_pton(AF_INET, copy.c_str(), &address) != 1 ||
        inet_ntop(AF_INET, &address, text.data(), static_cast<socklen_t>(text.size())) == nullptr) {
      return {};
    }
    numeric = {text.data()};
  }
  for (const std::string& address : numeric) {
    if (!isLoopbackAddress(address)) return {};
  }
  return numeric;
}

bool isLoopbackAddress(std::string_view numeric) {
  const std::string copy(numeric);
  in_addr v4{};
  if (inet_pton(AF_INET, copy.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  return inet_pton(AF_INET6, copy.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

}  // namespace yorl::platform
