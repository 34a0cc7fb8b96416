// The refusal the window's command handlers throw: the text of a catalog key, spoken by the caller.
#pragma once

#include <stdexcept>

#include "app/window_face.h"

namespace yorl {

[[noreturn]] inline void refuse(const WindowFace& frame, const char* key, const char* english) {
  throw std::runtime_error(frame.text(key, english));
}

}  // namespace yorl
