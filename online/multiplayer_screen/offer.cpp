// The offer to turn multiplayer on: once per loaded game, ten seconds after the first tick that finds the player signed
// in, in a running game, with multiplayer off and never declined for this journey.
#include <chrono>

#include "game/base/core_requests.h"
#include "game/base/feature_context.h"
#include "game/base/feature_links.h"
#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/links/settings_links.h"
#include "online/multiplayer_screen/invitations.h"
#include "online/multiplayer_screen/menus.h"
#include "online/multiplayer_session_impl.h"
#include "online/online_session.h"

namespace yorl {
namespace {

constexpr auto kOfferDelay = std::chrono::seconds(10);
constexpr const char* kAutomaticFlag = "setting:automatic-multiplayer";
constexpr const char* kPromptOffFlag = "setting:multiplayer-prompt-off";

}  // namespace

// Runs as a poll: each call either returns early or moves the wait one step on. The wait is the
// pair offerWaitGeneration and offerSince, tied to the state generation, so a newly loaded game
// starts its own ten seconds.
void MultiplayerMenus::offerTick() {
  const std::uint64_t current = context.core.stateGeneration();
  // Returning here leaves a started wait as it is, so the time goes on counting from the first
  // tick that passed.
  if (context.tools.state.flags.contains(kAutomaticFlag) || context.tools.state.flags.contains(kPromptOffFlag) ||
      online.token().empty() || context.core.atStartScreen() || offeredGeneration == current ||
      protocol.state != RoomConnectionState::idle)
    return;
  const TimePoint now = clock();
  if (offerWaitGeneration != current || !offerSince) {
    offerWaitGeneration = current;
    offerSince = now;
    return;
  }
  // With a wait begun at 40 s, a tick at 49 s returns and one at 50 s goes on. If availability is
  // not 1 by then, the wait stays and later ticks try again.
  if (now - *offerSince < kOfferDelay || session.availability(false) != 1) return;
  // Marked before the menu opens, so this generation is asked once, whatever the answer.
  offeredGeneration = current;
  offerWaitGeneration.reset();
  offerSince.reset();
  offerMultiplayer();
}

void MultiplayerMenus::offerMultiplayer() {
  screenOpen = true;
  // Rows and ids match by position, and the number each row passes must agree with the cases in
  // answerOffer.
  showMenu(
      "offer",
      {{localizedText("multiplayer.offer.enable", "Turn on multiplayer", {}), [this] { answerOffer(0); }},
       {localizedText("multiplayer.offer.later", "Not now", {}), [this] { answerOffer(1); }},
       {localizedText("multiplayer.offer.never", "Don't ask again for this journey", {}), [this] { answerOffer(2); }}},
      {"enable", "later", "never"}, false,
      localizedText("multiplayer.offer.title",
                    "Multiplayer is off. Turn it on to meet other players in the same places?", {}),
      AudioEvent::MenuMove);
}

void MultiplayerMenus::answerOffer(int answer) {
  if (answer == 0) context.links.get<Preferences>().setAutomaticMultiplayer(true);
  // Kept among the game state's flags, where offerTick looks for it.
  if (answer == 2) context.tools.state.flags.insert(kPromptOffFlag);
  screenOpen = false;
  rowActions.clear();
  context.tools.menus.clear();
  switch (answer) {
    case 0:
      // The setting is on before the connection starts, so a failed connection still leaves multiplayer on.
      session.automaticStartGeneration = context.core.stateGeneration();
      // The sign-in may have ended while the offer was open. deferredOpen then marks the
      // connection to continue after signing in.
      if (online.token().empty()) {
        deferredOpen = 1;
        session.notice(signInFirstText());
        online.open(1);
      } else {
        session.startConnecting(false);
      }
      return;
    // No flag is set, so only offeredGeneration holds the offer back, until the generation
    // changes.
    case 1:
      session.notice(localizedText("multiplayer.offer.later_done",
                                   "Multiplayer stays off. You will be asked again next time.", {}));
      return;
    default:
      session.notice(
          localizedText("multiplayer.offer.never_done",
                        "You will not be asked again. You can turn multiplayer on in the game settings. Save to "
                        "keep this decision.",
                        {}));
      return;
  }
}

}  // namespace yorl
