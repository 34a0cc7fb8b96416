// The presentation of a conversation's batches over the fixture packages with the shepherd's module under test
// (script_host_fixture.h). Whole talks show the sounds, the closing text and the details list; hand-built batches go
// through prepare and publish against hand-built contexts whose callbacks record what they are given, local ones and
// remote ones of a room session that is alive or gone. Expected: the joined text, the sounds in the outputs, the
// refusals with their messages, the selection sound, the deferred steps and the save handover.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/script/script_host_fixture.h"

namespace yorl::test {
namespace {

// The echo key renders its text parameter unchanged, so a test can choose the exact text of a
// batch, an empty one or one starting with a line break included.
ScriptMessage echoed(const std::string& text) { return ScriptMessage{"meadow.host.echo", {{"text", text}}, {}}; }

// Each option uses one key for both its label and its description. The rows are left, then right,
// so "right" is row 1; the menu opens under the name "script:pick", the menu's id behind a prefix.
ScriptMenu pickMenu() {
  ScriptMenu menu;
  menu.id = "pick";
  menu.options = {{"left", "meadow.host.left", "meadow.host.left", {}, {}, {}, {}},
                  {"right", "meadow.host.right", "meadow.host.right", {}, {}, {}, {}}};
  return menu;
}

// A context whose callbacks record what they are given; it accepts the token `accepted` only.
struct RecordedContext {
  // Interaction 7 at generation 3. Tests make a token of another step by changing the second
  // number: {7, 2} is the step before, {7, 4} the step after.
  ScriptInteractionToken accepted{7, 3};
  // Stands for the room's lifetime. A test ends the room by resetting this pointer after build,
  // which the built context then notices.
  std::shared_ptr<int> roomSession = std::make_shared<int>(0);
  std::vector<std::string> calls;
  // Null means that the conversation has no character. A test that lets deferred steps run to
  // their end has to set it, or those steps fail with the reason "target".
  const Actor* character = nullptr;
  std::optional<ScriptMenu> shown;

  // The callbacks capture this object and read its fields when they are called, not when the
  // context is built. Changing accepted, character or shown afterwards therefore changes what the
  // context answers, which is how tests let the room move on or the character leave. The object
  // must stay at its address for as long as a callback may run.
  ScriptPresentationContextPtr build(const PlayedGame& game, ScriptPresentationContext::Kind kind) {
    auto context = std::make_shared<ScriptPresentationContext>();
    context->packageView = game.findFeature<ScriptFeature>()->offlinePackageView;
    context->localization = game.localization;
    context->kind = kind;
    context->session = roomSession;
    context->token = [this] { return accepted; };
    context->isCurrent = [this](const ScriptInteractionToken& token) { return token == accepted; };
    context->isActive = [] { return true; };
    context->hasActor = [this] { return character != nullptr; };
    context->actor = [this] { return character; };
    // The return type is written out because a deduced one would make the lambda return a copy of
    // the optional instead of a reference to the field.
    context->menu = [this]() -> const std::optional<ScriptMenu>& { return shown; };
    context->optionDescription = [](const ScriptMenuOption& option) {
      return ScriptMessage{option.descriptionKey, option.descriptionParameters, {}};
    };
    // The token is ignored here and in the callbacks below, so a recorded call shows only that the
    // step was carried out. Whether it was still current has to be decided by the code that calls
    // it.
    context->choose = [this](const ScriptInteractionToken&, const std::string& menu, const std::string& option) {
      calls.push_back("choose " + menu + " " + option);
    };
    context->back = [this](const ScriptInteractionToken&) { calls.push_back("back"); };
    context->acknowledge = [this](const ScriptInteractionToken&, const std::string& request) {
      calls.push_back("acknowledge " + request);
    };
    context->close = [this] { calls.push_back("close"); };
    context->error = [this](const std::string& reason) { calls.push_back("error " + reason); };
    return context;
  }
};

// Turns a refusal into its message so that tables can compare plain strings. "accepted" means that
// nothing was thrown, and tables use it as the expected value of a batch that passes. An exception
// of another type is not caught and fails the test.
std::string preparationError(const std::function<void()>& prepare) {
  try {
    prepare();
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
  return "accepted";
}

// The name after the prefix must match exactly: "event.healing" fails on its case, "Healing" on
// the missing prefix and "event." on the empty rest. A package's own sound such as "meadow_bell"
// yields no event either, which is how the two kinds are told apart.
TEST(ScriptPresentation, ScriptSoundNamesAreTheGamesAudioEventsInTheirOrder) {
  const struct {
    const char* name;
    std::optional<AudioEvent> event;
  } cases[] = {
      {"event.FootstepNormal", AudioEvent::FootstepNormal},
      {"event.NPCInteract", AudioEvent::NPCInteract},
      {"event.Healing", AudioEvent::Healing},
      {"event.PoisonStep", AudioEvent::PoisonStep},
      {"event.healing", std::nullopt},
      {"Healing", std::nullopt},
      {"event.", std::nullopt},
      {"meadow_bell", std::nullopt},
  };
  for (const auto& test : cases) EXPECT_EQ(scriptAudioEvent(test.name), test.event) << test.name;
  // The numeric value is pinned besides the name, so an event inserted ahead of this one, which
  // would shift the numbers after it, is noticed here.
  EXPECT_EQ(static_cast<std::uint32_t>(*scriptAudioEvent("event.PoisonStep")), 46u);
}

// A blank is added only if neither side of the seam already has white space. An empty piece counts
// as absent: "Hello", "", "there" gets one blank rather than two, and a leading empty piece leaves
// no blank in front of "Hello".
TEST(ScriptPresentation, MessagesAreJoinedWithOneBlankOnlyWhereTheyWouldRunTogether) {
  const struct {
    std::vector<std::string> pieces;
    const char* joined;
  } cases[] = {
      {{"Hello", "there"}, "Hello there"},
      {{"Hello ", "there"}, "Hello there"},
      {{"Hello", "\nthere"}, "Hello\nthere"},
      {{"Hello", "", "there"}, "Hello there"},
      {{"", "Hello"}, "Hello"},
  };
  HostGame host;
  RecordedContext recorded;
  const ScriptPresentationContextPtr context = recorded.build(host.game, ScriptPresentationContext::Kind::local);
  for (const auto& test : cases) {
    ScriptInteractionBatch batch{recorded.accepted, {}};
    for (const std::string& piece : test.pieces) batch.effects.emplace_back(echoed(piece));
    EXPECT_EQ(host.scripts.prepareScriptPresentation(batch, context).text, test.joined) << test.joined;
  }
}

TEST(ScriptPresentation, PreparingRefusesWhatCannotBeShown) {
  HostGame host;
  RecordedContext recorded;
  const auto local = recorded.build(host.game, ScriptPresentationContext::Kind::local);
  const auto remote = recorded.build(host.game, ScriptPresentationContext::Kind::remote);
  // A copy of the complete local context that lacks one callback, so the refusal can only come
  // from the missing back.
  auto withoutBack = std::make_shared<ScriptPresentationContext>(*local);
  withoutBack->back = nullptr;
  // The dead room needs a recorder of its own, because resetting the session of the first one
  // would end the room of the other contexts as well. Its accepted token has the same value, so
  // the token is not what gets it refused.
  RecordedContext gone;
  const auto dead = gone.build(host.game, ScriptPresentationContext::Kind::remote);
  gone.roomSession.reset();
  const ScriptInteractionToken token = recorded.accepted;

  // Each row differs from an acceptable batch in one respect, and the last row is such a batch:
  // visible text followed by an acknowledgement. The bell is a sound the shepherd declares, so
  // both sound rows fail for want of someone to look the declaration up with, not because of the
  // name. An option's label key is resolved during preparation too, so a menu that could not be
  // labelled is refused before any text is said.
  const struct {
    const char* name;
    ScriptPresentationContextPtr context;
    std::vector<ScriptEffect> effects;
    const char* error;
  } cases[] = {
      {"no context", nullptr, {echoed("Hi")}, "Incomplete script presentation context"},
      {"no back", withoutBack, {echoed("Hi")}, "Incomplete script presentation context"},
      {"dead room", dead, {echoed("Hi")}, "Incomplete script presentation context"},
      {"acknowledgement alone",
       local,
       {ScriptAwaitAcknowledgement{"seen"}},
       "Acknowledgement requires visible message text"},
      {"acknowledgement after an empty text",
       local,
       {echoed(""), ScriptAwaitAcknowledgement{"seen"}},
       "Acknowledgement requires visible message text"},
      {"save nobody asked for", local, {echoed("Hi"), ScriptContinueSave{}}, "Unrequested script save continuation"},
      {"remote rest",
       remote,
       {RequestRest{"nap", "meadow_shepherd"}},
       "Remote presentation contains a local service request"},
      {"remote random", remote, {RequestRandom{"draw", 1, 2}}, "Remote presentation contains a local service request"},
      {"local sound without a session", local, {echoed("Hi"), ScriptAudio{"meadow_bell"}}, "Undeclared script audio"},
      {"remote sound without a character",
       remote,
       {echoed("Hi"), ScriptAudio{"meadow_bell"}},
       "Undeclared script audio"},
      {"unknown key",
       local,
       {ScriptMessage{"meadow.host.nowhere", {}, {}}},
       "Unknown localization context: meadow.host.nowhere"},
      {"option without a text",
       local,
       {echoed("Hi"),
        ScriptMenu{"pick", {{"left", "meadow.host.nowhere", "meadow.host.left", {}, {}, {}, {}}}, {}, {}, {}}},
       "Unknown localization context: meadow.host.nowhere"},
      {"plain text", local, {echoed("Hi"), ScriptAwaitAcknowledgement{"seen"}}, "accepted"},
  };
  for (const auto& test : cases) {
    const ScriptInteractionBatch batch{token, test.effects};
    const std::string error =
        preparationError([&] { (void)host.scripts.prepareScriptPresentation(batch, test.context); });
    EXPECT_EQ(error, test.error) << test.name;
  }
  // Preparing has no visible effect, neither for the refused batches nor for the accepted one;
  // output comes from publishing alone.
  EXPECT_TRUE(host.game.takeOutputs().empty());
}

TEST(ScriptPresentation, AGameSoundPlaysWithTheTextADeclaredPackageSoundIsHandedOverAnUndeclaredOneFails) {
  {
    HostGame host("Healing");
    host.talk();
    const std::vector<GameOutput> said = host.settle();
    ASSERT_EQ(HostGame::texts(said), std::vector<std::string>{"Pick a side."});
    // The script's game sound is added behind the talk sound in the same output. The comparison
    // covers the order as well.
    EXPECT_EQ(said.front().cues, (std::vector<AudioEvent>{AudioEvent::NPCInteract, AudioEvent::Healing}));
    EXPECT_TRUE(said.front().sounds.empty());
  }
  {
    HostGame host("Bell");
    host.talk();
    const std::vector<GameOutput> said = host.settle();
    ASSERT_EQ(HostGame::texts(said), std::vector<std::string>{"Pick a side."});
    EXPECT_EQ(said.front().cues, std::vector<AudioEvent>{AudioEvent::NPCInteract});
    // A package sound is passed on by name in its own list and leaves the cues untouched.
    EXPECT_EQ(said.front().sounds, std::vector<std::string>{"meadow_bell"});
  }
  {
    HostGame host("Stray");
    host.talk();
    // The error text is the only text, so the message that came with the undeclared sound is not
    // said at all.
    EXPECT_EQ(HostGame::texts(host.settle()), std::vector<std::string>{kInteractionErrorText});
    EXPECT_EQ(host.session().lastFailure, "Undeclared script audio");
  }
}

TEST(ScriptPresentation, ARoomsSoundIsCheckedAgainstTheRoomsCharacter) {
  HostGame host;
  RecordedContext recorded;
  // With the character present the bell passes, although the same remote batch is refused without
  // one.
  recorded.character = &host.shepherd();
  const auto remote = recorded.build(host.game, ScriptPresentationContext::Kind::remote);
  ScriptInteractionBatch batch{recorded.accepted, {echoed("Hi"), ScriptAudio{"meadow_bell"}}};
  EXPECT_EQ(host.scripts.prepareScriptPresentation(batch, remote).packageSounds,
            std::vector<std::string>{"meadow_bell"});
  // Only the sound at index 1 is exchanged; the message at index 0 stays, so the refusal is due to
  // the sound's name.
  batch.effects[1] = ScriptAudio{"stray_bell"};
  EXPECT_EQ(preparationError([&] { (void)host.scripts.prepareScriptPresentation(batch, remote); }),
            "Undeclared script audio");
}

TEST(ScriptPresentation, TheSelectionSoundReplacesTheMenuAndTalkSoundsOnly) {
  const struct {
    const char* name;
    AudioEvent given;
    bool withText;
    std::vector<AudioEvent> cues;
  } cases[] = {
      {"talk sound", AudioEvent::NPCInteract, true, {AudioEvent::MenuConfirm}},
      {"healing", AudioEvent::Healing, true, {AudioEvent::Healing}},
      {"no text", AudioEvent::NPCInteract, false, {AudioEvent::MenuConfirm}},
  };
  for (const auto& test : cases) {
    HostGame host;
    RecordedContext recorded;
    const auto remote = recorded.build(host.game, ScriptPresentationContext::Kind::remote);
    // The context has to be current before the selection sound is set. Presenting under a context
    // that is not yet current forgets the pending sound, and the first row would then keep its
    // talk sound.
    host.scripts.setCurrentContext(remote);
    host.scripts.pendingSelectionSound() = AudioEvent::MenuConfirm;
    ScriptInteractionBatch batch{recorded.accepted, {}};
    if (test.withText) batch.effects.emplace_back(echoed("Hi"));
    // The close also ends the batch without text, which still yields one output: an empty text
    // that carries the cue.
    batch.effects.emplace_back(ScriptClose{});

    host.scripts.presentScriptInteraction(batch, remote, test.given);
    const std::vector<GameOutput> said = host.game.takeOutputs();
    ASSERT_EQ(said.size(), 1u) << test.name;
    EXPECT_EQ(said[0].text, test.withText ? "Hi" : "") << test.name;
    EXPECT_EQ(said[0].cues, test.cues) << test.name;
    // The pending sound is used up even where it was not played, as in the healing row, so it
    // cannot leak into a later batch.
    EXPECT_FALSE(host.scripts.pendingSelectionSound().has_value()) << test.name;
    // The close ends the room's interaction through its own callback.
    EXPECT_EQ(recorded.calls, std::vector<std::string>{"close"}) << test.name;
  }
}

TEST(ScriptPresentation, ARoomBatchForAnotherStepIsDroppedAndAFreshContextForgetsTheLastSelection) {
  HostGame host;
  RecordedContext recorded;
  const auto remote = recorded.build(host.game, ScriptPresentationContext::Kind::remote);
  host.scripts.pendingSelectionSound() = AudioEvent::MenuConfirm;

  // The batch carries {7, 2} while the context is at {7, 3}. It is dropped before anything
  // changes: no output, no new current context, and the selection sound still waits.
  host.scripts.presentScriptInteraction({{7, 2}, {echoed("Late")}}, remote, AudioEvent::NPCInteract);
  EXPECT_TRUE(host.game.takeOutputs().empty());
  EXPECT_EQ(host.scripts.currentContext(), nullptr);
  EXPECT_TRUE(host.scripts.pendingSelectionSound().has_value());

  host.scripts.presentScriptInteraction({recorded.accepted, {echoed("Now")}}, remote, AudioEvent::NPCInteract);
  const std::vector<GameOutput> said = host.game.takeOutputs();
  ASSERT_EQ(said.size(), 1u);
  // The given talk sound is kept. Had the old selection survived the change of context,
  // MenuConfirm would stand here.
  EXPECT_EQ(said[0].cues, std::vector<AudioEvent>{AudioEvent::NPCInteract});
  EXPECT_EQ(host.scripts.currentContext(), remote);
}

// A continuation at stage 0 still waits for the script's go-ahead, and a menu in place of that
// go-ahead drops it. At stage 1 the save has already been handed over, so the same batch leaves it
// alone.
TEST(ScriptPresentation, AMenuInAnswerToASaveRequestDropsTheWaitingContinuation) {
  for (const std::int32_t stage : {0, 1}) {
    HostGame host;
    RecordedContext recorded;
    const auto local = recorded.build(host.game, ScriptPresentationContext::Kind::local);
    host.scripts.setCurrentContext(local);
    host.scripts.saveContinuation() = ScriptSaveContinuation{
        local, recorded.accepted, host.game.flow().stateGeneration, "morgenau", Action::Save, 2, stage};
    const ScriptInteractionBatch batch{recorded.accepted, {echoed("Again?"), pickMenu()}};
    // Preparation runs while the arguments are evaluated, so a batch that is refused never reaches
    // the publishing.
    host.scripts.publishScriptPresentation(batch, local, host.scripts.prepareScriptPresentation(batch, local),
                                           AudioEvent::MenuConfirm);
    EXPECT_EQ(host.scripts.saveContinuation().has_value(), stage == 1) << stage;
  }
}

TEST(ScriptPresentation, ARequestedSaveIsHandedToTheMainWindowAfterTheText) {
  HostGame host;
  RecordedContext recorded;
  recorded.character = &host.shepherd();
  recorded.shown = pickMenu();
  const auto local = recorded.build(host.game, ScriptPresentationContext::Kind::local);
  host.scripts.setCurrentContext(local);
  // The request stems from step {7, 2} and the batch answers it at {7, 3}. Its presence at stage 0
  // is also what lets the batch's save effect pass preparation, which refuses one that nobody
  // asked for.
  host.scripts.saveContinuation() =
      ScriptSaveContinuation{local, {7, 2}, host.game.flow().stateGeneration, "morgenau", Action::QuickSave, 2, 0};
  // A conversation menu is opened beforehand so that the empty menu checked at the end proves that
  // the handover closed it.
  host.game.menus().open("script:pick", {"Left", "Right"});
  // The batch ends with a board, yet no menu is open once everything has settled: the save goes
  // first.
  ScriptMenu grid = pickMenu();
  grid.grid = ScriptGrid{1, 1, "right", ScriptMessage{"meadow.host.ask", {}, {}}, {}, {}, ScriptGrid::Save::checkpoint};
  const ScriptInteractionBatch batch{recorded.accepted, {echoed("Saving."), ScriptContinueSave{}, grid}};
  host.scripts.publishScriptPresentation(batch, local, host.scripts.prepareScriptPresentation(batch, local),
                                         AudioEvent::MenuConfirm);
  // Publishing only queues the handover. The request appears after the text has been taken in.
  EXPECT_FALSE(host.game.keptRequests().pending().has_value());

  const std::vector<GameOutput> said = host.settle();
  EXPECT_EQ(HostGame::texts(said), std::vector<std::string>{"Saving."});
  ASSERT_TRUE(host.scripts.saveContinuation().has_value());
  EXPECT_EQ(host.scripts.saveContinuation()->stage, 1);
  // The continuation now carries the token of the answering batch instead of the older one it was
  // created with.
  EXPECT_EQ(host.scripts.saveContinuation()->token, recorded.accepted);
  EXPECT_EQ(host.game.keptRequests().pending(), Action::QuickSave);
  EXPECT_TRUE(host.game.menus().current().empty());
  EXPECT_TRUE(recorded.calls.empty());
}

TEST(ScriptPresentation, AcknowledgementsAndMenusWaitBehindTheTextAndActOnlyWhileTheyStillBelong) {
  {
    HostGame host;
    RecordedContext recorded;
    recorded.character = &host.shepherd();
    const auto remote = recorded.build(host.game, ScriptPresentationContext::Kind::remote);
    host.scripts.setCurrentContext(remote);
    host.scripts.presentScriptInteraction({recorded.accepted, {echoed("Listen."), ScriptAwaitAcknowledgement{"seen"}}},
                                          remote, AudioEvent::NPCInteract);
    // Nothing is acknowledged at publishing time; the call is made while the deferred steps are
    // run.
    EXPECT_TRUE(recorded.calls.empty());
    (void)host.settle();
    EXPECT_EQ(recorded.calls, std::vector<std::string>{"acknowledge seen"});
  }
  {
    // The room moved on before the text was taken in: the queued steps do nothing.
    HostGame host;
    RecordedContext recorded;
    recorded.character = &host.shepherd();
    const auto remote = recorded.build(host.game, ScriptPresentationContext::Kind::remote);
    host.scripts.setCurrentContext(remote);
    host.scripts.presentScriptInteraction({recorded.accepted, {echoed("Listen."), ScriptAwaitAcknowledgement{"seen"}}},
                                          remote, AudioEvent::NPCInteract);
    // A second batch of the same step queues a menu behind the acknowledgement, so one change of
    // token has to silence both kinds of step.
    host.scripts.presentScriptInteraction({recorded.accepted, {echoed("Pick."), pickMenu()}}, remote,
                                          AudioEvent::NPCInteract);
    // Steps compare their token when they run. Both were queued under {7, 3}, so at {7, 4} they
    // are skipped silently, without an error text.
    recorded.accepted = {7, 4};
    (void)host.settle();
    EXPECT_TRUE(recorded.calls.empty());
    EXPECT_NE(host.game.menus().current(), "script:pick");
  }
  {
    // The character has gone by the time the menu would open.
    HostGame host;
    RecordedContext recorded;
    recorded.character = &host.shepherd();
    const auto remote = recorded.build(host.game, ScriptPresentationContext::Kind::remote);
    host.scripts.setCurrentContext(remote);
    host.scripts.presentScriptInteraction({recorded.accepted, {echoed("Pick."), pickMenu()}}, remote,
                                          AudioEvent::NPCInteract);
    // Unlike a stale token, a missing character is a failure: the step is still current, so the
    // error text follows the message already said, the room is told the reason and the context is
    // let go.
    recorded.character = nullptr;
    EXPECT_EQ(HostGame::texts(host.settle()), (std::vector<std::string>{"Pick.", kInteractionErrorText}));
    EXPECT_EQ(recorded.calls, std::vector<std::string>{"error target"});
    EXPECT_EQ(host.scripts.currentContext(), nullptr);
  }
}

TEST(ScriptPresentation, AGridOpensAsABoardBehindATextThatDoesNotHoldThePlayer) {
  HostGame host("Board");
  host.talk();
  const std::vector<GameOutput> said = host.settle();
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.front().text, "Pick a side.");
  // The output does not wait for an acknowledgement, so the board can open right behind it.
  EXPECT_FALSE(said.front().waits);
  ASSERT_TRUE(host.game.screen().tableView.has_value());
  EXPECT_EQ(host.game.screen().tableView->scriptGrid, 1);
  EXPECT_EQ(host.game.menus().current(), "details");
  // Opening the board under the "details" menu does not end the conversation.
  EXPECT_TRUE(host.scripts.scriptInteractionActive());
}

TEST(ScriptPresentation, AMenuShownAgainOpensOnTheRowChosenLast) {
  HostGame host("Again");
  host.talk();
  (void)host.settle();
  ASSERT_EQ(host.game.menus().current(), "script:pick");
  EXPECT_EQ(host.game.menus().selection(), 0);
  // Moves away from row 0, where the first opening starts, so that row 1 at the end can only come
  // from the remembered choice.
  host.game.menus().select(1);
  host.game.choose();
  const std::vector<GameOutput> said = host.settle();
  EXPECT_EQ(HostGame::texts(said), std::vector<std::string>{"You chose right."});
  // The answer to a choice carries the selection sound in place of the talk sound.
  EXPECT_EQ(said.front().cues, std::vector<AudioEvent>{AudioEvent::MenuConfirm});
  ASSERT_EQ(host.game.menus().current(), "script:pick");
  EXPECT_EQ(host.game.menus().selection(), 1);
}

TEST(ScriptPresentation, ADetailsPresentationOpensAReadOnlyListInThePlayersLanguage) {
  HostGame host("Details");
  // The language is set before the talk, so the message and the rows are both resolved in it.
  host.game.localization.setLanguagePreference("de");
  host.talk();
  EXPECT_EQ(HostGame::texts(host.settle()).front(), "Wähle eine Seite.");
  ASSERT_TRUE(host.game.screen().tableView.has_value());
  EXPECT_EQ(host.game.menus().current(), "details");
  // The rows come from calling the view's provider, one cell per row, in the order of the options.
  const TableData rows = host.game.screen().tableView->provider();
  ASSERT_EQ(rows.rows.size(), 2u);
  EXPECT_EQ(rows.rows[0], std::vector<std::string>{"Links"});
  EXPECT_EQ(rows.rows[1], std::vector<std::string>{"Rechts"});
  EXPECT_TRUE(host.scripts.scriptInteractionActive());
}

}  // namespace
}  // namespace yorl::test
