// The allow-list of the browser opener: the game's website and its help pages.
#include "app/browser_address.h"

namespace yorl {

namespace {

bool isHelpPage(std::string_view page) {
  return page == "bedienung.html" || page == "typen.html" || page == "bedienung.en.html" || page == "typen.en.html";
}

bool plainText(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F || c == '\\') return false;
  }
  return true;
}

}  // namespace

bool isAllowedBrowserAddress(std::string_view address) {
  if (!plainText(address)) return false;
  constexpr std::string_view kFile = "file:///";
  if (address.starts_with(kFile)) {
    // The page name after the last slash, inside a "data" folder; no way up the tree.
    if (address.find("/../") != std::string_view::npos || address.find('?') != std::string_view::npos ||
        address.find('#') != std::string_view::npos) {
      return false;
    }
    // Escaped dots, slashes and backslashes could hide a way up the tree.
    for (std::size_t at = address.find('%'); at != std::string_view::npos; at = address.find('%', at + 1)) {
      const std::string_view code = address.substr(at + 1, 2);
      if (code == "2e" || code == "2E" || code == "2f" || code == "2F" || code == "5c" || code == "5C") return false;
    }
    const std::size_t slash = address.rfind('/');
    const std::string_view page = address.substr(slash + 1);
    const std::string_view folder = address.substr(0, slash);
    if (!folder.ends_with("/data")) return false;
    return isHelpPage(page);
  }
  if (!address.starts_with(kWebsite)) return false;
  const std::string_view rest = address.substr(kWebsite.size());
  return rest.empty() || rest.front() == '/';
}

std::string websiteAddress(std::string_view path) {
  // Appended piece by piece: g++ 12 warns falsely (-Warray-bounds) about a chained operator+.
  std::string address;
  address.reserve(kWebsite.size() + path.size());
  address.append(kWebsite);
  address.append(path);
  return address;
}

}  // namespace yorl
