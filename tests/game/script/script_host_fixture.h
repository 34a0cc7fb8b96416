// The fixture packages with the shepherd's module replaced by one whose answers follow the player's name, the sounds
// it may play added to the host contract, and a game standing beside the shepherd; for the host and presentation tests.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/database.h"
#include "game/script/fixture_packages.h"
#include "game/script/script_feature.h"
#include "game/shipped_world.h"
#include "game/world/world_feature.h"
#include "script/packages/host_contract.h"
#include "script/packages/package_registry.h"

namespace yorl::test {

// What "meadow_folk" answers, by the player's name:
//  "Chain": a random draw (1 to 6) for the talk and for every draw's result, without end.
//  "Same": one draw from 4 to 4, answered by "You drew {value}." and close.
//  "Menu": "Pick a side." and the menu "pick" (left, right; back as an event); a choice says "You chose {option}."
//  and closes; back closes.
//  "Again": as "Menu", but a choice shows the menu again after its text.
//  "Board": "Pick a side." and the one-cell grid "board" (left in the cell, right the secondary option).
//  "Details": the same options as a details list "facts".
//  "Ack": "Pick a side." waiting for the acknowledgement "seen", answered by "Thank you." and close.
//  "Healing", "Bell", "Stray": "Pick a side." with the sound "event.Healing", the declared "meadow_bell" or the
//  undeclared "stray_bell", then close.
//  "Gift": a transaction that counts a visit and gives a potion; "Reward": one that claims "meadow_gift". Either is
//  answered by "Outcome {outcome}, reward {destination}." and close.
//  "Rest": a rest request; "Prize": a daily prize request.
//  The key "meadow.host.echo" says its parameter "text" as it is.
//  Anyone else: the fixture's greeting and close.
inline constexpr const char* kHostTestSource = R"(-- Meadow folk under test: the answer follows the player's name.
local M = {}
local function say(key, parameters) return {kind = 'message', key = key, parameters = parameters} end
local function draw(low, high) return {kind = 'random', requestId = 'draw', minimum = low, maximum = high} end
local function options()
  return {{id = 'left', key = 'meadow.host.left', descriptionKey = 'meadow.host.left'},
          {id = 'right', key = 'meadow.host.right', descriptionKey = 'meadow.host.right'}}
end
local function transaction(ctx, mode)
  if mode == 'Reward' then
    return {expectedRevision = ctx.stateRevision, writes = {gift_claimed = true}, inventoryDeltas = {},
            zevuduzReward = 'meadow_gift'}
  end
  return {expectedRevision = ctx.stateRevision, writes = {visits = 1}, inventoryDeltas = {potion = 1}}
end
local sounds = {Healing = 'event.Healing', Bell = 'meadow_bell', Stray = 'stray_bell'}
function M.handle(input, ctx)
  local mode = ctx.playerName
  if input == 'talk' then
    if mode == 'Chain' then return {draw(1, 6)} end
    if mode == 'Same' then return {draw(4, 4)} end
    if mode == 'Menu' or mode == 'Again' then
      return {say('meadow.host.ask'), {kind = 'menu', id = 'pick', back = 'event', options = options()}}
    end
    if mode == 'Board' then
      return {say('meadow.host.ask'), {kind = 'menu', id = 'board', options = options(),
                                       grid = {rows = 1, columns = 1, secondaryId = 'right',
                                               help = {key = 'meadow.host.ask'}}}}
    end
    if mode == 'Details' then
      return {say('meadow.host.ask'), {kind = 'menu', id = 'facts', presentation = 'details', options = options()}}
    end
    if mode == 'Ack' then return {say('meadow.host.ask'), {kind = 'await_acknowledgement', requestId = 'seen'}} end
    if sounds[mode] then return {say('meadow.host.ask'), {kind = 'audio', sample = sounds[mode]}, {kind = 'close'}} end
    if mode == 'Gift' or mode == 'Reward' then
      return {{kind = 'personal_transaction', requestId = 'gift', sourceId = 'meadow_shepherd',
               transaction = transaction(ctx, mode)}}
    end
    if mode == 'Rest' then return {{kind = 'rest', requestId = 'nap', sourceId = 'meadow_shepherd'}} end
    if mode == 'Prize' then
      return {{kind = 'daily_prize', requestId = 'prize', sourceId = 'meadow_shepherd', earned = true}}
    end
    return {say('meadow.greeting'), {kind = 'close'}}
  end
  if input == 'random_result' then
    if mode == 'Chain' then return {draw(1, 6)} end
    return {say('meadow.host.value', {value = '' .. ctx.result}), {kind = 'close'}}
  end
  if input == 'choose' and mode == 'Again' then
    return {say('meadow.host.chosen', {option = ctx.optionId}),
            {kind = 'menu', id = 'pick', back = 'event', options = options()}}
  end
  if input == 'choose' then return {say('meadow.host.chosen', {option = ctx.optionId}), {kind = 'close'}} end
  if input == 'acknowledged' then return {say('meadow.host.thanks'), {kind = 'close'}} end
  if input == 'transaction_result' then
    return {say('meadow.host.outcome', {outcome = ctx.transactionOutcome,
                                        destination = ctx.zevuduzRewardDestination or 'none'}), {kind = 'close'}}
  end
  if input == 'back' or input == 'cancel' then return {{kind = 'close'}} end
  return {}
end
function M.describe(ctx)
  return {key = 'meadow.guide.about'}
end
return M
)";

inline nlohmann::json hostTestMessage(const std::string& english, const std::string& german, bool inGerman) {
  const std::string& form = inGerman ? german : english;
  return {{"source", english}, {"forms", nlohmann::json::array({form})}};
}

inline const Database& hostTestDatabase() {
  static const Database database = [] {
    nlohmann::json packages = nlohmann::json::parse(fixturePackagesText());
    nlohmann::json& meadow = packages["packages"][0]["runtime"];
    meadow["source"] = kHostTestSource;
    meadow["declarations"]["audio"] = {"event.Healing", "meadow_bell"};
    const std::vector<std::array<std::string, 3>> texts = {
        {"meadow.host.ask", "Pick a side.", "Wähle eine Seite."},
        {"meadow.host.left", "Left", "Links"},
        {"meadow.host.right", "Right", "Rechts"},
        {"meadow.host.value", "You drew {value}.", "Du hast {value} gezogen."},
        {"meadow.host.chosen", "You chose {option}.", "Du hast {option} gewählt."},
        {"meadow.host.thanks", "Thank you.", "Danke."},
        {"meadow.host.echo", "{text}", "{text}"},
        {"meadow.host.outcome", "Outcome {outcome}, reward {destination}.", "Ergebnis {outcome}, Lohn {destination}."},
    };
    for (const auto& [key, english, german] : texts) {
      meadow["catalogs"]["en"]["messages"][key] = hostTestMessage(english, german, false);
      meadow["catalogs"]["de"]["messages"][key] = hostTestMessage(english, german, true);
    }
    Database loaded = shippedWorld().copy();
    if (!loaded.hostContract) throw std::runtime_error("The shipped data carry no host contract");
    auto contract = std::make_shared<scriptPackages::PackageHostContract>(*fixtureHostContract(*loaded.hostContract));
    for (const char* sound : {"event.Healing", "meadow_bell", "stray_bell"}) contract->audio.insert(sound);
    loaded.hostContract = contract;
    loaded.packageRegistry =
        scriptPackages::readPackageSet(packages.dump(), *contract, scriptPackages::PackageRepresentation::executable);
    return loaded;
  }();
  return database;
}

// A new journey in the shepherd's room, the player named after the module's answer wanted.
struct HostGame {
  FixtureGame fixture{hostTestDatabase()};
  PlayedGame& game = fixture.played;
  ScriptFeature& scripts = *game.findFeature<ScriptFeature>();

  explicit HostGame(const std::string& mode = "Alwin") {
    game.newGame();
    game.state.map = "morgenau";
    game.state.playerName = mode;
    (void)game.takeOutputs();
    // Only the draws of the conversation count.
    fixture.random.ranges.clear();
  }

  const Actor& shepherd() const {
    const Actor* found = game.findFeature<WorldFeature>()->actorHere("meadow_shepherd", false);
    if (found == nullptr) throw std::logic_error("The shepherd is not here");
    return *found;
  }

  void talk() { game.featureContext().core.interact(shepherd()); }

  // Runs the deferred steps as the player's acknowledgements would, and returns everything said meanwhile.
  std::vector<GameOutput> settle() {
    std::vector<GameOutput> said = game.takeOutputs();
    OutputQueue& queue = game.outputQueue();
    for (int round = 0; round < 32 && (!queue.deferredSteps().empty() || !queue.pendingOutputs().empty()); ++round) {
      queue.setWaiting(false);
      queue.releasePending();
      for (GameOutput& output : game.takeOutputs()) said.push_back(std::move(output));
    }
    return said;
  }

  // The texts spoken, without the positions of focused menu rows.
  static std::vector<std::string> texts(const std::vector<GameOutput>& outputs) {
    std::vector<std::string> spoken;
    for (const GameOutput& output : outputs) {
      if (!output.text.empty() && !output.positionAnnouncement) spoken.push_back(output.text);
    }
    return spoken;
  }

  const LocalScriptSession& session() const {
    const LocalScriptSession* found = scripts.localSession();
    if (found == nullptr) throw std::logic_error("No local session");
    return *found;
  }
};

inline const std::string kInteractionErrorText = "This conversation cannot continue right now. Please visit again.";

}  // namespace yorl::test
