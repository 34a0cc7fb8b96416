// The Link Battle preparation, the room list, the room prompts and ending a battle.
#include "online/online_session_impl.h"

#include <stdexcept>

namespace yorl {

void OnlineSession::Impl::prepare(bool) { throw std::logic_error("not built yet"); }

void OnlineSession::Impl::roomMenu() { throw std::logic_error("not built yet"); }

void OnlineSession::Impl::cancelMatch() { throw std::logic_error("not built yet"); }

std::string OnlineSession::Impl::readyCount(std::uint32_t) { throw std::logic_error("not built yet"); }

void OnlineSession::Impl::submitRoomForm(const std::optional<std::string>&) { throw std::logic_error("not built yet"); }

std::string OnlineSession::Impl::roomPromptText() const { throw std::logic_error("not built yet"); }

std::string OnlineSession::Impl::roomPromptValue() const { throw std::logic_error("not built yet"); }

void OnlineSession::Impl::finishBattle() { throw std::logic_error("not built yet"); }

std::string OnlineSession::roomPromptText() const { throw std::logic_error("not built yet"); }

std::string OnlineSession::roomPromptValue() const { throw std::logic_error("not built yet"); }

bool OnlineSession::isPasswordPrompt() const { throw std::logic_error("not built yet"); }

void OnlineSession::submitRoomForm(const std::optional<std::string>&) { throw std::logic_error("not built yet"); }

}  // namespace yorl
