// Fakes for the script environment tests: a host over a hand-driven clock and six rooms, and module builders.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "script/environment/script_environment.h"
#include "script/script_test_support.h"

namespace yorl::test {

// The rooms of the fake world: a lane from the square to the mill, and the tower off the market.
//   square - market - bridge - harbor - mill
//               |
//             tower
inline const std::map<std::string, std::vector<std::string>> kSixRooms = {
    {"square", {"market"}},
    {"market", {"square", "bridge", "tower"}},
    {"bridge", {"market", "harbor"}},
    {"harbor", {"bridge", "mill"}},
    {"mill", {"harbor"}},
    {"tower", {"market"}},
};

// The host side of an environment: every service answers from plain fields the test sets.
struct FakeHost {
  std::int64_t clock = 0;
  std::deque<std::int32_t> draws;  // answers of randomInt, first first
  std::map<std::string, std::vector<std::string>> exits = kSixRooms;
  std::set<std::string> refusedKeys;                         // message keys acceptMessage refuses
  std::set<std::string> chatters = {};                       // speakers with general chat
  std::set<std::string> absentToday;                         // ids scheduledToday denies
  std::set<std::string> busy;                                // actors the host is busy with
  std::set<std::string> knownKeys;                           // text keys textKnown knows
  std::set<std::string> encounterActors;                     // actors that may offer encounters
  std::map<std::string, ScriptContext> extraData;            // authoredData by actor
  std::map<std::string, EnvironmentSceneDefinition> scenes;  // by scene id
  std::vector<EnvironmentWorldListener> listeners;
  std::function<std::optional<std::vector<std::string>>(std::string_view, std::string_view)> routeOverride;
  std::vector<ScriptMessage> accepted;  // every message acceptMessage was asked about
  int canMoveFailure = 0;               // 1: canMove throws a standard error, 2: something that is not one

  // The shortest path over the exits, without the start room, at most `limit` rooms.
  std::optional<std::vector<std::string>> shortestRoute(std::string_view from, std::string_view to,
                                                        std::uint64_t limit) const {
    std::map<std::string, std::string> parent{{std::string(from), ""}};
    std::queue<std::string> open;
    open.push(std::string(from));
    while (!open.empty()) {
      const std::string room = open.front();
      open.pop();
      if (room == to) break;
      const auto found = exits.find(room);
      if (found == exits.end()) continue;
      for (const std::string& next : found->second) {
        if (parent.emplace(next, room).second) open.push(next);
      }
    }
    if (parent.find(std::string(to)) == parent.end()) return std::nullopt;
    std::vector<std::string> path;
    for (std::string room(to); room != from; room = parent[room]) path.insert(path.begin(), room);
    if (path.size() > limit) return std::nullopt;
    return path;
  }

  EnvironmentServices services() {
    EnvironmentServices s;
    s.now = [this] { return clock; };
    s.randomInt = [this](std::int32_t minimum, std::int32_t) {
      if (draws.empty()) return minimum;
      const std::int32_t next = draws.front();
      draws.pop_front();
      return next;
    };
    s.route = [this](std::string_view, std::string_view from, std::string_view to, std::uint64_t limit) {
      if (routeOverride) return routeOverride(from, to);
      return shortestRoute(from, to, limit);
    };
    s.canMove = [this](std::string_view, std::string_view from, std::string_view to) {
      if (canMoveFailure == 1) throw std::runtime_error("route service down");
      if (canMoveFailure == 2) throw 7;
      const auto found = exits.find(std::string(from));
      if (found == exits.end()) return false;
      for (const std::string& room : found->second) {
        if (room == to) return true;
      }
      return false;
    };
    s.acceptMessage = [this](std::string_view, const ScriptMessage& message) {
      accepted.push_back(message);
      return refusedKeys.count(message.key) == 0;
    };
    s.sceneDefinition = [this](std::string_view, std::string_view,
                               std::string_view sceneId) -> std::optional<EnvironmentSceneDefinition> {
      const auto found = scenes.find(std::string(sceneId));
      if (found == scenes.end()) return std::nullopt;
      return found->second;
    };
    s.generalChatAllowed = [this](std::string_view id) { return chatters.count(std::string(id)) != 0; };
    s.authoredData = [this](std::string_view id, std::string_view) {
      const auto found = extraData.find(std::string(id));
      return found == extraData.end() ? ScriptContext{} : found->second;
    };
    s.scheduledToday = [this](std::string_view id) { return absentToday.count(std::string(id)) == 0; };
    s.actorBusy = [this](std::string_view id) { return busy.count(std::string(id)) != 0; };
    s.textKnown = [this](std::string_view key) { return knownKeys.count(std::string(key)) != 0; };
    s.worldListeners = [this] { return listeners; };
    s.encounterAllowed = [this](std::string_view id, std::int32_t, std::int32_t) {
      return encounterActors.count(std::string(id)) != 0;
    };
    return s;
  }

  // The parameters of the probes that modules sent, oldest first.
  std::vector<std::map<std::string, std::string>> probes() const {
    std::vector<std::map<std::string, std::string>> result;
    for (const ScriptMessage& message : accepted) {
      if (message.key != "probe") continue;
      std::map<std::string, std::string> fields;
      for (const auto& [name, value] : message.parameters) {
        const std::string* text = std::get_if<std::string>(&value);
        fields[name] = text != nullptr ? *text : "ref:" + std::get<ScriptTextRef>(value).key;
      }
      result.push_back(std::move(fields));
    }
    return result;
  }
};

// How a module answers one input: a Lua expression of one effect table, or "" for no effect.
struct Reply {
  std::string input;
  std::string effect;
};

// A module that answers the listed inputs as given and every other input with a probe: a remark to
// nobody whose parameters carry the input and the named context fields, which the host sees in
// acceptMessage. A probe's remark finds nobody, and the module answers that with no effect.
inline std::string actorModule(const std::vector<Reply>& replies, const std::vector<std::string>& probeFields = {}) {
  std::string source =
      "local M = {}\n"
      "local function show(v)\n"
      "  local t = type(v)\n"
      "  if t == 'boolean' then return v and 'true' or 'false' end\n"
      "  if t == 'number' then return '' .. v end\n"
      "  if t == 'string' then return v end\n"
      "  if t == 'nil' then return 'nil' end\n"
      "  return t\n"
      "end\n"
      "function M.handle(input, ctx)\n";
  bool answersRemark = false;
  for (const Reply& reply : replies) {
    answersRemark = answersRemark || reply.input == "remark_result";
    source += "  if input == '" + reply.input + "' then return {" + reply.effect + "} end\n";
  }
  if (!answersRemark) source += "  if input == 'remark_result' then return {} end\n";
  source +=
      "  return {{kind = 'room_remark', requestId = 'probe', actorId = ctx.actorId, targetId = 'nobody',\n"
      "    targetGeneration = 1, key = 'probe', parameters = {event = input";
  for (const std::string& field : probeFields) source += ", " + field + " = show(ctx." + field + ")";
  source += "}}}\nend\nfunction M.describe(ctx) return {key = 'k'} end\nreturn M\n";
  return source;
}

inline const std::string kWaitForever = "{kind = 'wait', requestId = 'idle', delayMs = 3600000}";

// An environment over a FakeHost with helpers to add modules, actors and participants.
class EnvironmentFixture : public ::testing::Test {
 protected:
  explicit EnvironmentFixture(EnvironmentLimits limits = {}) : limits_(limits) {}

  ScriptEnvironment& env() {
    if (!env_) env_ = std::make_unique<ScriptEnvironment>(host.services(), limits_, kGameBudgets);
    return *env_;
  }

  void setLimits(EnvironmentLimits limits) {
    limits_ = limits;
    env_.reset();
  }

  // Registers a module under `name` (once) and returns the name.
  std::string addModule(const std::string& name, const std::string& source) {
    if (!env().runtime().hasModule(name)) {
      const ScriptResult<bool> registered = env().runtime().registerModule(name, source, kApi);
      EXPECT_TRUE(registered.ok()) << registered.error;
    }
    return name;
  }

  static EnvironmentActorDefinition definition(const std::string& id, const std::string& module,
                                               const std::string& room,
                                               EnvironmentBehavior behavior = EnvironmentBehavior::roaming,
                                               bool arrivals = false) {
    return {id, module, room, std::string(id), {}, static_cast<std::int32_t>(behavior), arrivals};
  }

  // Installs and starts an actor running `source`; expects the start to succeed.
  void addActor(const std::string& id, const std::string& room, const std::string& source,
                EnvironmentBehavior behavior = EnvironmentBehavior::roaming, bool arrivals = false) {
    env().installActor(definition(id, addModule("m_" + id, source), room, behavior, arrivals));
    const ScriptResult<bool> started = env().startActor(id);
    EXPECT_TRUE(started.ok()) << id << ": " << started.error;
  }

  static EnvironmentParticipant person(const std::string& id, const std::string& room, std::int64_t sequence = 1,
                                       EnvironmentParticipantKind kind = EnvironmentParticipantKind::player) {
    EnvironmentParticipant p;
    p.id = id;
    p.room = room;
    p.displayName = std::string(id);
    p.sequence = sequence;
    p.kind = kind;
    p.available = true;
    return p;
  }

  EnvironmentActorState state(const std::string& id) {
    const std::optional<EnvironmentActorState> found = env().actorState(id);
    EXPECT_TRUE(found.has_value()) << id;
    return found.value_or(EnvironmentActorState{});
  }

  std::vector<EnvironmentEvent> tickAt(std::int64_t ms) {
    host.clock = ms;
    return env().tick();
  }

  FakeHost host;

 private:
  EnvironmentLimits limits_;
  std::unique_ptr<ScriptEnvironment> env_;
};

// The text of the std::invalid_argument that `action` throws, or "" when it throws none.
template <class Action>
std::string refusal(Action&& action) {
  try {
    action();
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
  return "";
}

}  // namespace yorl::test
