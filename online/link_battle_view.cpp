// The lockstep battle view, the waiting screen, command submission, narration and the actions of the online screens.
#include "online/online_session_impl.h"

#include <stdexcept>

#include "game/game.h"

namespace yorl {

std::string jsonStringOr(const Json&, const char*, const std::string&) { throw std::logic_error("not built yet"); }

void OnlineSession::Impl::acceptView(const Json&) { throw std::logic_error("not built yet"); }

OnlineCommand OnlineSession::Impl::parseCommand(const Json&) const { throw std::logic_error("not built yet"); }

void OnlineSession::Impl::sendAck(std::uint32_t) { throw std::logic_error("not built yet"); }

std::uint64_t OnlineSession::Impl::waiting() { throw std::logic_error("not built yet"); }

void OnlineSession::Impl::submitCommand(const OnlineCommand&) { throw std::logic_error("not built yet"); }

void OnlineSession::Impl::presentNarration() { throw std::logic_error("not built yet"); }

void OnlineSession::Impl::repeatNarration() { throw std::logic_error("not built yet"); }

bool OnlineSession::action(Action action) {
  if (!impl_->open) return false;
  if (action == Action::Confirm)
    choose(impl_->game.menus().selection);
  else if (action == Action::Back || action == Action::MainMenu)
    back();
  else
    impl_->game.action(action);
  return true;
}

void OnlineSession::describe() { throw std::logic_error("not built yet"); }

bool OnlineSession::linkBattleActive() const { throw std::logic_error("not built yet"); }

bool OnlineSession::narrationHasCue() const { throw std::logic_error("not built yet"); }

void OnlineSession::cancelLinkBattle() { throw std::logic_error("not built yet"); }

void OnlineSession::startEncounterBattle(const std::string&, int) { throw std::logic_error("not built yet"); }

}  // namespace yorl
