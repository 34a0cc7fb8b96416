// The refusal the window's command handlers throw: the text of a catalog key, spoken by the caller.
#pragma once

#include <stdexcept>

#include "app/window_face.h"
#include "core/localized_text.h"

namespace yorl {

[[noreturn]] inline void refuse(const WindowFace&, const char* key, const char* english) {
  throw LocalizedError<std::runtime_error>(localizedText(key, english, {}));
}

}  // namespace yorl
