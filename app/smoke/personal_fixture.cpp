// The personal room plays the room server's part from the run's thread: the game's own room connection reaches a
// loopback room fixture through the ticket the game API issues, and the conversation with "rps_feline" is the
// server's script events, written here as the server would send them.
#include "app/smoke/personal_fixture.h"
#include "app/screens/multiplayer/multiplayer_screen.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/build_info.h"
#include "app/screens/cloud/cloud_screen.h"
#include "app/screens/screen_list.h"
#include "app/screens/slots/slots_screen.h"
#include "app/smoke/chat_fixture.h"
#include "app/smoke/debug_path.h"
#include "app/smoke/package_drivers.h"
#include "app/smoke/room_fixture.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_report.h"
#include "app/smoke/smoke_servers.h"
#include "app/window_face.h"
#include "content/database.h"
#include "doubles/game_server_stand_in.h"
#include "game/base/action.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/game_parts.h"
#include "online/multiplayer_session.h"
#include "saves/slot_transaction.h"
#include "script/packages/package_registry.h"
#include "script/script_runtime.h"
#include "shell/shell_services.h"

namespace yorl::smoke {

namespace {

// Plays both sides of one prize conversation: it presses keys in the window, collects what the
// client sends to the loopback room and answers with server messages built here. PersonalFixture
// holds the room, the script runtime and the interaction counter, and stays in the DebugRun so
// that a later run uses them again. runPersonalFixture goes from ticket, welcome and join through
// the room's documents to begin, choice and prize. checkPersonalCompletion then reads the
// acknowledgement that the first half leaves uncollected, so it needs the PersonalSmoke of the run
// just made.
constexpr const char* kCharacter = "rps_feline";
constexpr const char* kPrizeItem = "berry";
constexpr const char* kAccountId = "42";
constexpr std::uint64_t kSession = 77;
constexpr int kProtocol = 22;
// The room protocol's state once the room, its packages and its environment are in.
constexpr int kInPersonalRoom = 4;
constexpr std::size_t kInteractionIdLength = 48;

using Inputs = std::vector<scriptProtocol::ScriptInputMessage>;

bool sentType(const std::vector<std::string>& sent, const char* type) {
  for (const std::string& text : sent)
    if (roomMessageType(text) == type) return true;
  return false;
}

// The account id is the one that later goes into each script event's address, and the
// compatibility comes from clientCapabilities() instead of a copy written here, so it follows that
// function when it changes.
std::string personalWelcome() {
  return nlohmann::json{{"type", "welcome"},
                        {"protocol", kProtocol},
                        {"compatibility", clientCapabilities()},
                        {"account", "SmokeAlice"},
                        {"accountId", kAccountId},
                        {"session", kSession},
                        {"capabilities", {"identity"}},
                        {"general", nlohmann::json::array()}}
      .dump();
}

// The server's first answer: the choice of a hand, of which only the rock is offered.
scriptProtocol::ScriptOutput choiceOutput(const std::string& interaction, std::uint64_t beginSequence) {
  ScriptMenuOption rock;
  rock.id = "rock";
  rock.key = "rps.rock";
  rock.descriptionKey = "rps.choice_help";
  rock.descriptionParameters["hand"] = ScriptTextRef{"rps.rock"};
  ScriptMenu menu;
  menu.id = "rps";
  menu.back = ScriptMenu::Back::cancel;
  menu.options.push_back(std::move(rock));
  scriptProtocol::ScriptOutput output;
  output.interactionId = interaction;
  output.interactionGeneration = 1;
  // Names the input this output answers. The sequence is taken from the client's own begin
  // message, as the choice's sequence is for the prize.
  output.inputSequence = beginSequence;
  output.token = {1, 1};
  output.effects.emplace_back(std::move(menu));
  return output;
}

// The server's verdict on the round: today's prize, earned.
scriptProtocol::ScriptOutput completionOutput(const std::string& interaction, std::uint64_t chooseSequence) {
  // One request serves both as the effect and inside the prize, so the two cannot disagree about
  // the prize or the character.
  const RequestDailyPrize request{"prize", kCharacter, true};
  scriptProtocol::ScriptOutput output;
  output.interactionId = interaction;
  output.interactionGeneration = 1;
  output.inputSequence = chooseSequence;
  // The second output of the same interaction: the id and generation stay as in choiceOutput,
  // while the token goes from {1, 1} to {1, 2}.
  output.token = {1, 2};
  output.effects.emplace_back(request);
  output.prize = scriptProtocol::ScriptPrize{1, request, "Etc/UTC", "20261021"};
  return output;
}

// Addresses the output with the room, account and generation kept in the smoke record. The replay
// is encoded from the same record, so it repeats the first message's content. The predicate
// accepts whatever string it is asked about.
std::string scriptEventText(const PersonalSmoke& smoke, const scriptProtocol::ScriptOutput& output) {
  const scriptProtocol::ScriptEventMessage message{{smoke.room, smoke.accountId, smoke.generation}, output};
  return scriptProtocol::encodeScriptEvent(message, [](std::string_view) { return true; });
}

template <class Kind>
const Kind* inputAs(const scriptProtocol::ScriptInputMessage& message) {
  // Null when the message holds another kind of input. The pointer leads into the message, so
  // callers keep the message in a local variable for as long as they use the result.
  return std::get_if<Kind>(&message.input);
}

}  // namespace

// The state that outlasts one run. The runtime is either borrowed from the chat fixture or owned
// here; the raw pointer is used in both cases, so a borrowed runtime must live as long as this
// object does.
class PersonalFixture {
 public:
  // The lambda binds the window itself, so its polling depends neither on the run parameter nor on
  // this object.
  PersonalFixture(DebugRun& run) : frame(run.frame), room([&frame = run.frame] { pollRooms(frame); }) {
    if (run.chat && run.chat->runtime) {
      runtime = run.chat->runtime.get();
    } else {
      ownRuntime = makeFixtureScriptRuntime();
      runtime = ownRuntime.get();
    }
  }

  RoomFixtureScripts scripts() const {
    GameParts& game = frame.parts();
    return {*frame.database().packageRegistry, *runtime, game.localization};
  }

  // What the client sends until it is quiet, once the expected number of script inputs came (bounded).
  Inputs settle(std::size_t expected = 0) { return settleRoomFixture(room, scripts(), expected); }

  // The only script input the client sent; anything else means the client left its script.
  scriptProtocol::ScriptInputMessage takeSingleScriptInput() {
    // Zero inputs fail just as two do. The error carries the client's state, since state=4 with
    // menu=0 (in the room, no menu open) calls for another search than a connection that never got
    // that far.
    Inputs inputs = settle(1);
    if (inputs.size() == 1) return std::move(inputs.front());
    GameParts& game = frame.parts();
    throw std::runtime_error(
        "Native personal fixture expected exactly one script input, not " + std::to_string(inputs.size()) +
        "; state=" + std::to_string(multiplayerSession(frame).connectionState()) +
        " menu=" + (game.menus().current().empty() ? "0" : "1") +
        " waiting=" + (game.outputQueue().waiting() ? "1" : "0") + " message=" + game.outputQueue().lastText());
  }

  // Lets the client take what the server sent until the game shows its effect (bounded).
  void deliverUntil(const std::string& text, const std::function<bool()>& shown) {
    // Gives no result of its own, so callers test the condition again afterwards and report that.
    room.send(text);
    settleUntil(
        shown, [this] { pollRooms(frame); }, settleLimit(), systemWaitClock());
  }

  WindowFace& frame;
  RoomFixture room;
  std::unique_ptr<ScriptRuntime> ownRuntime;
  ScriptRuntime* runtime = nullptr;
  // Each run opens an interaction the client has not seen: 48 × "b", then "c", "d" …
  int interactions = 0;
};

namespace {

// An absent entry throws, while an entry of 0 is returned as a plain count that the callers'
// comparison with 1 then fails.
std::int32_t prizeCount(const GameParts& game) {
  const auto found = game.state.inventory.find(kPrizeItem);
  if (found == game.state.inventory.end()) throw std::runtime_error("Native personal reward left no Berry entry");
  return found->second;
}

// The receipt is tested first. Without a receipt, a missing berry entry ends the run with
// prizeCount's exception and not with a failed check.
bool rewardedOnceWithoutReceipt(const GameParts& game) { return !game.state.personalAction && prizeCount(game) == 1; }

// A missing file and an empty one both give an empty text, so comparing two results does not tell
// them apart.
std::string storedBytes(WindowFace& frame) {
  const SaveFileVersion stored = readSaveFileIfPresent(frame.screens().slots().active().file);
  return stored.present ? stored.bytes : std::string();
}

std::string characterRoom(WindowFace& frame) {
  const scriptPackages::WorldActorDeclaration* placed = frame.database().packageRegistry->findWorldActor(kCharacter);
  if (placed == nullptr) throw std::runtime_error("Native personal fixture character missing");
  return std::string(placed->room);
}

// Closes the room connection when the window has one, then disconnects the session in either case.
// Both halves use it, the first to drop whatever connection an earlier step left.
void leaveRoom(WindowFace& frame) {
  if (shell::MultiplayerRooms* rooms = frame.screens().multiplayer().rooms()) rooms->closeConnection();
  multiplayerSession(frame).disconnect();
}

}  // namespace

PersonalSmoke runPersonalFixture(DebugRun& run) {
  // Made once and kept, because a new fixture would start its interaction letters at "b" again and
  // repeat an id the client has already seen.
  if (!run.personal) run.personal = std::make_shared<PersonalFixture>(run);
  PersonalFixture& fixture = *run.personal;
  WindowFace& frame = run.frame;
  SmokeReport& report = run.report;
  GameParts& game = frame.parts();
  MultiplayerSession& session = multiplayerSession(frame);

  leaveRoom(frame);
  PersonalSmoke smoke;
  // Read before the game state is replaced, so the second half compares with the file as it was
  // before this run did anything to the game.
  smoke.storedBytes = storedBytes(frame);
  smoke.accountId = kAccountId;

  // The reward checks count berries in total and not the increase, so this state has to start
  // without one. Its zone is the one completionOutput writes into the prize.
  State start;
  start.dailyZone = "Etc/UTC";
  start.map = characterRoom(frame);
  setSmokeState(frame, std::move(start));
  game.takeOutputs();
  frame.onlineAccount()->restoreSignIn(SmokeServers::smokeSignIn());

  // The ticket the game API issues names the fixture's room server; the game's own connection goes there.
  run.servers.gameServer().setRoomEndpoint(fixture.room.url());
  // The counter keeps running across the whole smoke, so only a rise after this point shows that
  // this sign-in asked for a ticket.
  const std::uint64_t requestsBefore = run.servers.gameServer().smokeRequests();
  session.runDeferredOpen();
  session.action(Action::Confirm);
  smoke.connection = session.connectionHandle();
  // Waits for the client's "authenticate" before the welcome goes out; the messages themselves are
  // not needed.
  fixture.room.take([](const std::vector<std::string>& sent) { return sentType(sent, "authenticate"); });
  report.check(run.servers.gameServer().smokeRequests() > requestsBefore,
               "native personal fixture requests isolated room ticket");
  report.check(fixture.room.connected(), "native personal fixture consumes socket request without network");

  fixture.room.send(personalWelcome());
  const std::vector<std::string> joins = answerHandshake(
      fixture.room, fixture.room.take([](const std::vector<std::string>& sent) { return sentType(sent, "join"); }));
  if (joins.empty()) throw std::runtime_error("Native personal fixture received no room join");
  const nlohmann::json join = nlohmann::json::parse(joins.front());
  if (!join.contains("generation")) throw std::runtime_error("Native personal fixture join has no generation");
  // The client's join carries the generation. The room document, the environment and the script
  // events all repeat this number, so it has to be read before any of them is built.
  smoke.generation = join.at("generation").get<std::uint64_t>();
  smoke.room = game.state.map;
  // Taken again after the join, and this later handle is the one the caller receives.
  smoke.connection = session.connectionHandle();

  const scriptPackages::PackageRegistry& registry = *frame.database().packageRegistry;
  // The room comes first, then the answers to what the client sends in return, then the packages
  // and last the environment, with the same room and generation in both documents.
  fixture.room.send(fixtureRoomDocument(smoke.room, smoke.generation));
  answerHandshake(fixture.room, fixture.room.take());
  acknowledgePackageFixture(fixture.room, registry);
  fixture.room.send(fixtureEnvironment(registry, smoke.room, smoke.generation));
  // The screen gives way to the room once the personal views are current and the block list the new connection asks
  // the game API for is back from the session's worker.
  const auto entered = [&session] { return session.connectionState() == kInPersonalRoom && !session.isOpen(); };
  // An empty list means that no script input arrived while the client was entering. Whether it did
  // enter is not part of this check, which is why entered() is asked again below.
  report.check(settleRoomFixtureUntil(fixture.room, fixture.scripts(), entered).empty(),
               "native personal fixture resolves server-owned personal views");

  game.takeOutputs();
  const bool ready = entered() && game.isSafePoint();
  report.check(ready, "native personal fixture joins authenticated room with authoritative world ready");
  // Thrown after the check has been recorded, so the report shows the cause and no keys are
  // pressed in a game that is not ready.
  if (!ready) throw std::runtime_error("Native personal fixture did not reach ready gameplay");
  // An open menu would take the keys meant for the room's interaction list, so it is closed before
  // the talk starts.
  if (!game.menus().current().empty()) {
    session.action(Action::Back);
    game.takeOutputs();
  }

  talkToCharacter(frame, report, kCharacter);
  const scriptProtocol::ScriptInputMessage begin = fixture.takeSingleScriptInput();
  const auto* began = inputAs<scriptProtocol::ScriptBeginInput>(begin);
  report.check(began != nullptr, "native personal fixture uses remote Lua interaction");
  if (began == nullptr) throw std::runtime_error("Native personal fixture expected a script begin");

  const std::string interaction(kInteractionIdLength, static_cast<char>('b' + fixture.interactions));
  // Advanced before the menu is sent, so a run that throws later on has still used up its letter:
  // the first run takes "b", and the next takes "c" even then.
  ++fixture.interactions;
  // An open menu is not enough: while a text is still waiting, the Space below would answer that
  // text and not choose the rock.
  const auto menuOpen = [&game] { return !game.menus().current().empty() && !game.outputQueue().waiting(); };
  fixture.deliverUntil(scriptEventText(smoke, choiceOutput(interaction, began->sequence)), menuOpen);
  report.check(menuOpen(), "native personal distinct interaction opens remote choice menu");

  pressKey(frame, keys::kSpace);
  const scriptProtocol::ScriptInputMessage chosen = fixture.takeSingleScriptInput();
  const auto* choice = inputAs<scriptProtocol::ScriptChooseInput>(chosen);
  if (choice == nullptr) throw std::runtime_error("Native personal fixture expected a script choice");

  smoke.completion = completionOutput(interaction, choice->sequence);
  // Looks the entry up itself, because prizeCount throws while the berry has not arrived. It
  // accepts any count above 0, so a prize granted twice ends the wait with 2 and then fails the
  // check for exactly 1.
  const auto rewarded = [&game] {
    const auto found = game.state.inventory.find(kPrizeItem);
    return found != game.state.inventory.end() && found->second > 0;
  };
  fixture.deliverUntil(scriptEventText(smoke, smoke.completion), rewarded);
  report.check(rewardedOnceWithoutReceipt(game), "native personal reward applies without a save receipt");
  return smoke;
}

void checkPersonalCompletion(DebugRun& run, const PersonalSmoke& smoke) {
  if (!run.personal) throw std::runtime_error("Native personal completion without a personal room");
  PersonalFixture& fixture = *run.personal;
  WindowFace& frame = run.frame;
  SmokeReport& report = run.report;
  GameParts& game = frame.parts();

  // Checked again although the first half did so, because a group may run its own steps between
  // the halves.
  report.check(rewardedOnceWithoutReceipt(game), "native personal completion installs exactly one reward");
  report.check(storedBytes(frame) == smoke.storedBytes, "native personal reward leaves stored game unchanged");
  int acknowledgements = 0;
  // Waits for one input but goes through everything that came. Two acknowledgements are counted as
  // 2 and fail the check below, and any other kind of input throws.
  for (const scriptProtocol::ScriptInputMessage& input : fixture.settle(1)) {
    const auto* ack = inputAs<scriptProtocol::ScriptAckInput>(input);
    if (ack == nullptr) throw std::runtime_error("Unexpected native personal completion input");
    ++acknowledgements;
    report.check(ack->outcome == scriptProtocol::DailyPrizeOutcome::awarded, "native personal ACK reports live result");
  }
  report.check(acknowledgements == 1, "native personal result emits one ACK");

  // The server sends its result again, as after a lost acknowledgement.
  fixture.room.send(scriptEventText(smoke, smoke.completion));
  // Has to run before the count and the file are looked at, since settling is what lets the client
  // take the replay. Evaluated later, the comparison would see the state from before it.
  const bool replayQuiet = fixture.settle().empty();
  report.check(replayQuiet && prizeCount(game) == 1 && storedBytes(frame) == smoke.storedBytes,
               "native personal replay neither writes nor grants nor ACKs twice");

  leaveRoom(frame);
  game.takeOutputs();
}

}  // namespace yorl::smoke
