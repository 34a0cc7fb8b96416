// The default behaviour of the shell services that have one.
#include "shell/shell_services.h"

#include <stdexcept>

namespace yorl::shell {

// A store of this kind keeps nothing, so the window tells the player the sign-in lasts for this run only.
void SignInStore::save(const std::string&) { throw std::runtime_error("This device keeps no sign-in"); }
void SignInStore::remove() {}

}  // namespace yorl::shell
