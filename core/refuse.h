// The error every reader throws for input it refuses: one definition, so callers can rely on its type.
#pragma once

#include <stdexcept>

namespace yorl {

[[noreturn]] inline void refuse(const char* message) { throw std::invalid_argument(message); }

}  // namespace yorl
