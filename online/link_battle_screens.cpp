// The Link Battle command screens, the status line and the move lists.
#include "online/online_session_impl.h"

#include <stdexcept>

namespace yorl {

void OnlineSession::Impl::combatMenu() { throw std::logic_error("not built yet"); }

void OnlineSession::Impl::status() { throw std::logic_error("not built yet"); }

void OnlineSession::Impl::switchMenu(bool) { throw std::logic_error("not built yet"); }

void OnlineSession::Impl::profile() { throw std::logic_error("not built yet"); }

void OnlineSession::Impl::confirmQuit() { throw std::logic_error("not built yet"); }

const std::vector<Zevuduz>& OnlineSession::Impl::shownTeam(std::uint32_t) const {
  throw std::logic_error("not built yet");
}

std::int32_t OnlineSession::Impl::shownActiveIndex(std::uint32_t) const { throw std::logic_error("not built yet"); }

const Zevuduz& OnlineSession::Impl::ownActive() const { throw std::logic_error("not built yet"); }

const Zevuduz& OnlineSession::Impl::opponentActive() const { throw std::logic_error("not built yet"); }

std::string OnlineSession::Impl::profileSectionText(std::int32_t, std::int32_t) const {
  throw std::logic_error("not built yet");
}

void OnlineSession::Impl::clearMenu() { throw std::logic_error("not built yet"); }

void OnlineSession::Impl::attackMenu(bool) { throw std::logic_error("not built yet"); }

Zevuduz OnlineSession::Impl::orderedMember(std::int32_t) { throw std::logic_error("not built yet"); }

void OnlineSession::Impl::shiftMove(int) { throw std::logic_error("not built yet"); }

void OnlineSession::Impl::writeBackPreferredMove(const OnlineCommand&) { throw std::logic_error("not built yet"); }

void OnlineSession::Impl::refreshRenderer() { renderMenu(true); }

std::optional<MenuZevuduzEntry> OnlineSession::Impl::rowEntry(std::uint64_t) const { return std::nullopt; }

int OnlineSession::Impl::horizontalBehaviour() const { return 0; }

}  // namespace yorl
