// The run's last group: a complete trade from the trade reception of a Dizirud Center against the game API's smoke
// trade. The receptionist is a room entry of her own and opens the Trade Center; the player creates the room "Smoke",
// offers the first party member, reaches the consent row by ordinary keys and hears that trading saves before anything
// is written; SmokeBob's species 64 arrives, evolves once into 65 by the trade, and the active local slot holds it.
#include <string>

#include "app/native_services.h"
#include "app/screens/cloud/cloud_screen.h"
#include "app/screens/screen_list.h"
#include "app/screens/slots/slots_screen.h"
#include "app/screens/trade/trade_screen.h"
#include "app/smoke/debug_path.h"
#include "app/smoke/save_drivers.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_report.h"
#include "app/smoke/smoke_servers.h"
#include "app/smoke/whole_game.h"
#include "app/window_face.h"
#include "content/database.h"
#include "content/experience.h"
#include "content/zevuduz_rules.h"
#include "doubles/game_server_stand_in.h"
#include "game/game_parts.h"
#include "online/trade_documents.h"
#include "online/trade_session.h"
#include "saves/slot_transaction.h"
#include "saves/slot_write.h"

namespace yorl::smoke {

namespace {

constexpr const char* kLinkRoom = "center_link";
constexpr const char* kReception =
    "Empfangsdame f\xC3\xBC"
    "r Tausch";
constexpr const char* kConsentRow = "Diese Dizirud tauschen";
constexpr const char* kSaveQuestion = "Spielfortschritt gespeichert";
constexpr const char* kTradeRoomName = "Smoke";
// The same fixed dummy as the link battle's room form; it opens nothing and is never logged.
constexpr const char* kTradeRoomPassword = "rauf";
constexpr const char* kPartner = "SmokeBob";
constexpr std::int32_t kOfferedSpecies = 25;
constexpr std::int32_t kReceivedSpecies = 64;
constexpr std::int32_t kEvolvedSpecies = 65;

// Species 25 at level 30 with the experience of that level, all individual values 15, one "tackle" and full hit points.
Zevuduz tradeFixture(const Database& database, std::int32_t species) {
  Zevuduz zevuduz;
  zevuduz.species = species;
  zevuduz.level = 30;
  zevuduz.iv = {15, 15, 15, 15, 15, 15};
  zevuduz.experience = experienceForLevel(database.species.at(kOfferedSpecies), zevuduz.level);
  zevuduz.moves = {ZevuduzMove{"tackle", 35, 0, {}}};
  zevuduz.hp = zevuduzStat(database.species.at(species), zevuduz, 0);
  return zevuduz;
}

// SmokeBob's offer: the same record as species 64 under an instance identifier of his own side.
std::string partnerOffer(const Database& database, const Zevuduz& own) {
  Zevuduz offered = own;
  offered.species = kReceivedSpecies;
  offered.instanceId = "p1:" + std::string(64, 'b');
  offered.hp = zevuduzStat(database.species.at(kReceivedSpecies), offered, 0);
  return writeTradeDocument(database, prepareTradeZevuduz(database, offered, kPartner));
}

// A missing file never matches, not even another missing one.
bool sameSaveFile(const SaveFileVersion& a, const SaveFileVersion& b) {
  return a.present && b.present && a.bytes == b.bytes;
}

bool spokenStartsWithReception(WindowFace& frame) {
  const std::string& spoken = frame.lastSpokenText();
  return spoken.size() >= std::string(kReception).size() && spoken.starts_with(kReception);
}

void settleChecked(WindowFace& frame, SmokeReport& report, TradeSession* trade) {
  settleTrade(frame);
  report.check(trade != nullptr && !trade->isBusy(), "native trade request and storage settle");
}

}  // namespace

void tradeChecks(DebugRun& run) {
  WindowFace& frame = run.frame;
  SmokeReport& report = run.report;
  GameParts& game = frame.parts();
  const Database& database = frame.database();
  auto* trade = dynamic_cast<TradeSession*>(frame.screens().trade().center());

  State fixture = game.state;
  fixture.map = kLinkRoom;
  const Zevuduz own = tradeFixture(database, kOfferedSpecies);
  fixture.party.push_back(own);
  setSmokeState(frame, fixture);
  game.takeOutputs();
  // The group plays local slot index 0 with no cloud copy or online save bound, whatever ran before it; an empty slot
  // first gets the game as it stands, so that the trade has a save to keep unchanged until the player agrees.
  if (!readSaveFileIfPresent(frame.screens().slots().slotPath(0)).present) {
    writeSlotSave(frame.screens().slots().slotPath(0), snapshotSaveText(frame), SaveFileVersion{});
  }
  frame.screens().slots().selectSlot(0, false);
  frame.onlineAccount()->restoreSignIn(SmokeServers::smokeSignIn());
  run.servers.gameServer().setSmokeTradeOffer(partnerOffer(database, own));
  // The party member offered is the first one; a state that already had a party offers that one.
  const std::size_t offeredIndex = 0;

  frame.fire(Action::Status, WindowFace::InputSource::Keyboard);
  for (int press = 0; press < 30 && !spokenStartsWithReception(frame); ++press) pressKey(frame, keys::kDown);
  report.check(spokenStartsWithReception(frame), "native separate trade reception");

  pressKey(frame, keys::kSpace);
  report.check(trade != nullptr && trade->isOpen(), "native reception routes to shared trade menu");
  if (trade == nullptr) return;

  pressKey(frame, keys::kSpace);
  trade->submitPrompt(std::string(kTradeRoomName));
  trade->submitPrompt(std::string(kTradeRoomPassword));
  settleChecked(frame, report, trade);

  pressKey(frame, keys::kSpace);
  pressKey(frame, keys::kSpace);
  settleChecked(frame, report, trade);

  for (int press = 0; press < 20 && !lastSpokenHolds(frame, kConsentRow); ++press) pressKey(frame, keys::kDown);
  report.check(lastSpokenHolds(frame, kConsentRow), "native trade consent selectable with ordinary keys");

  const std::filesystem::path savePath = frame.screens().slots().active().file;
  const SaveFileVersion before = readSaveFileIfPresent(savePath);
  pressKey(frame, keys::kSpace);
  const SaveFileVersion asked = readSaveFileIfPresent(savePath);
  report.check(lastSpokenHolds(frame, kSaveQuestion) && !game.state.trade && sameSaveFile(before, asked),
               "native trade explains saving before any write");

  pressKey(frame, keys::kDown);
  pressKey(frame, keys::kSpace);
  settleChecked(frame, report, trade);

  const bool evolved =
      game.state.party.size() > offeredIndex && game.state.party[offeredIndex].species == kEvolvedSpecies;
  report.check(!game.state.trade && !trade->isOpen() && evolved, "native trade completes and evolves once");

  confirmPending(frame);
  report.check(game.isSafePoint(), "native trade evolution releases ordinary gameplay");

  ScratchGame saved(database, nativeGameServices());
  saved.parts().readSaveFile(savePath);
  const State& savedState = saved.parts().state;
  const bool durable = !savedState.trade && !savedState.party.empty() &&
                       savedState.party.front().species == kEvolvedSpecies &&
                       savedState.party.front().originalTrainer == kPartner;
  report.check(durable, "native trade result durably saved in active slot");
}

}  // namespace yorl::smoke
