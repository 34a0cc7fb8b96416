// Which addresses the window hands to the system's browser opener.
#pragma once

#include <string>
#include <string_view>

namespace yorl {

// The game website, whose pages the window opens in the browser.
inline constexpr std::string_view kWebsite = "https://www.orvane.invalid";

// True for an https address on the game's own website host (no user part, no port, no blanks or
// control characters), and for a file address of one of the four help pages. Everything else
// never reaches the system opener: a changed address must not start other programs or pages.
bool isAllowedBrowserAddress(std::string_view address);

// The address of a path ("/account") on the game website.
std::string websiteAddress(std::string_view path);

}  // namespace yorl
