// Serialized SDL subsystem start and stop.
#include "platform/linux/media/sdl_lock.h"

#include <mutex>

namespace yorl::platform {
namespace {

std::mutex& sdlLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

bool startSdlSubsystem(Uint32 flags) {
  std::lock_guard guard(sdlLock());
  // Ctrl+C and kill belong to the game's own close path; SDL's handlers would turn them into
  // quit events that nobody reads, and the game would ignore them.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  return SDL_InitSubSystem(flags) == 0;
}

void stopSdlSubsystem(Uint32 flags) {
  std::lock_guard guard(sdlLock());
  SDL_QuitSubSystem(flags);
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

void setSdlHint(const char* name, const char* value) {
  std::lock_guard guard(sdlLock());
  SDL_SetHint(name, value);
}

}  // namespace yorl::platform
