// Checks of the shipped world as a journey: the story gates open the stretches in the order of the travel
// advice, exits lead back the way they came, trainers field teams their species can know, every Gym leader's
// best partner outranks the one before, every place and character the tables name exists, and every feature a
// player meets in the world has its character or object in a room the journey reaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/move_legality.h"
#include "content/table_files.h"
#include "content/type_effectiveness.h"
#include "content/world_text.h"
#include "game/shipped_world.h"
#include "script/packages/package_registry.h"

namespace yorl {
namespace {

// The League's forecourt, its five halls and the Hall of Fame, and the opponent waiting in each hall.
const char* const kLeagueHalls[] = {"league", "league1", "league2", "league3", "champion", "champion_final", "hall"};
const char* const kLeagueOpponents[] = {"trainer_league1", "trainer_league2", "trainer_league3", "trainer_champion",
                                        "trainer_league_voduz"};

std::string listed(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "" : ", ") + item;
  return out;
}

std::map<std::string, const Actor*> actorsById() {
  std::map<std::string, const Actor*> found;
  for (const auto& [room, map] : test::shippedWorld().maps) {
    for (const Actor& actor : map.actors) found[actor.id] = &actor;
  }
  return found;
}

// The walk a player can make with the trainers in `defeated` beaten: exits, stairs, doors, trains and ferries, minus
// the ways a story gate, a gate trainer, a boarding condition or a water crossing keeps closed. "win" and "badges"
// terms are met by the beaten trainers, a League hall's far door by its opponent's defeat, "item" and "anyitem" terms
// by what lies in a reached room, "hour" and "weekday" terms by waiting for the timetable; any other term keeps its
// gate shut. A water crossing needs the machines of its moves among those items: Surf for every crossing, Whirlpool for
// a whirlpool, Waterfall to climb.
class StoryWalk {
 public:
  explicit StoryWalk(const Database& database) : database_(database) {
    for (const auto& [id, actor] : actorsById()) {
      if (actor->role == "leader") leaders_.insert(id);
    }
  }

  // The rooms reached; an item lying in a reached room is picked up, which may open a gate that asks for it.
  std::set<std::string> reach(const std::set<std::string>& defeated) const {
    std::set<std::string> items;
    for (;;) {
      const std::set<std::string> reached = reachHolding(defeated, items);
      const std::size_t before = items.size();
      for (const std::string& room : reached) {
        for (const WorldObject& object : database_.maps.at(room).objects) {
          if (!object.item.empty()) items.insert(object.item);
        }
      }
      if (items.size() == before) return reached;
    }
  }

 private:
  std::set<std::string> reachHolding(const std::set<std::string>& defeated, const std::set<std::string>& items) const {
    std::set<std::string> reached{"home"};
    std::deque<std::string> open{"home"};
    while (!open.empty()) {
      const std::string from = open.front();
      open.pop_front();
      for (const std::string& to : neighbours(from)) {
        if (database_.maps.count(to) == 0 || reached.count(to) != 0) continue;
        if (!passable(from, to, defeated, items)) continue;
        reached.insert(to);
        open.push_back(to);
      }
    }
    return reached;
  }

  std::vector<std::string> neighbours(const std::string& from) const {
    const Map& room = database_.maps.at(from);
    std::vector<std::string> out(room.exits.begin(), room.exits.end());
    out.push_back(room.stairsUp);
    out.push_back(room.stairsDown);
    for (const Portal& portal : room.portals) out.push_back(portal.target);
    for (const auto& [id, transit] : database_.transits) {
      if (transit.origin == from) out.push_back(transit.destination);
    }
    return out;
  }

  bool holds(const std::string& condition, const std::set<std::string>& defeated,
             const std::set<std::string>& items) const {
    std::size_t start = 0;
    while (start <= condition.size()) {
      const std::size_t comma = std::min(condition.find(',', start), condition.size());
      const std::string term = condition.substr(start, comma - start);
      start = comma + 1;
      if (term.empty()) continue;
      if (term.starts_with("win:")) {
        if (defeated.count(term.substr(4)) == 0) return false;
      } else if (term.starts_with("item:")) {
        if (items.count(term.substr(5)) == 0) return false;
      } else if (term.starts_with("anyitem:")) {
        bool any = false;
        std::size_t from = 8;
        while (from <= term.size() && !any) {
          const std::size_t semicolon = std::min(term.find(';', from), term.size());
          any = items.count(term.substr(from, semicolon - from)) != 0;
          from = semicolon + 1;
        }
        if (!any) return false;
      } else if (term.starts_with("hour:") || term.starts_with("weekday:")) {
        continue;
      } else if (term.starts_with("badges:")) {
        const auto won = std::count_if(leaders_.begin(), leaders_.end(),
                                       [&defeated](const std::string& leader) { return defeated.count(leader) != 0; });
        if (won < std::stoi(term.substr(7))) return false;
      } else {
        return false;
      }
    }
    return true;
  }

  bool teaches(const std::set<std::string>& items, const std::string& move) const {
    return std::any_of(items.begin(), items.end(), [&](const std::string& item) {
      const auto found = database_.items.find(item);
      return found != database_.items.end() && found->second.machineMove == move;
    });
  }

  bool crossable(const std::string& kind, const std::set<std::string>& items) const {
    if (kind.empty() || kind == "shore") return true;
    if (!teaches(items, "surf")) return false;
    if (kind == "whirlpool") return teaches(items, "whirlpool");
    if (kind == "waterfall_up") return teaches(items, "waterfall");
    return true;
  }

  bool passable(const std::string& from, const std::string& to, const std::set<std::string>& defeated,
                const std::set<std::string>& items) const {
    if (!crossable(database_.waterConnectionKind(from, to), items)) return false;
    const auto rule = database_.waterAccessRules.find({from, to});
    if (rule != database_.waterAccessRules.end() && !holds(rule->second.condition, defeated, items)) return false;
    for (const auto& [id, transit] : database_.transits) {
      if (transit.origin == from && transit.destination == to && !holds(transit.boardingCondition, defeated, items)) {
        return false;
      }
    }
    const auto gate = database_.storyGates.find(to);
    if (gate != database_.storyGates.end() && (gate->second.target.empty() || gate->second.target == from) &&
        !holds(gate->second.condition, defeated, items)) {
      return false;
    }
    // In the League a hall's far door opens only once its opponent is beaten.
    const auto hall = [](const std::string& id) {
      const auto found = std::find(std::begin(kLeagueHalls), std::end(kLeagueHalls), id);
      return found == std::end(kLeagueHalls) ? -1 : static_cast<int>(found - std::begin(kLeagueHalls));
    };
    if (hall(from) >= 1 && hall(to) > hall(from) && defeated.count(kLeagueOpponents[hall(from) - 1]) == 0) {
      return false;
    }
    const Map& room = database_.maps.at(to);
    return room.gateTrainer.empty() || (!room.gateTarget.empty() && room.gateTarget != from) ||
           defeated.count(room.gateTrainer) != 0;
  }

  const Database& database_;
  std::set<std::string> leaders_;
};

// The journey's trainers are beaten one after another, every other trainer as soon as the player can reach them.
// Each step's room must be reachable before its trainer falls, and no Gym leader's hall may be reachable before the
// leader before them is beaten; at the end every room is reachable, the water ones with the machines found on land.
TEST(WorldProgression, StoryGatesOpenTheWorldInJourneyOrder) {
  const Database& database = test::shippedWorld();
  const StoryWalk walk(database);
  const std::map<std::string, const Actor*> actors = actorsById();
  std::set<std::string> journeyTrainers;
  for (const JourneyStep& step : database.journey) journeyTrainers.insert(step.trainer);

  std::set<std::string> defeated;
  const auto beatEveryoneReachable = [&]() {
    for (bool grew = true; grew;) {
      grew = false;
      for (const std::string& room : walk.reach(defeated)) {
        for (const Actor& actor : database.maps.at(room).actors) {
          if (!actor.team.empty() && journeyTrainers.count(actor.id) == 0 && defeated.insert(actor.id).second) {
            grew = true;
          }
        }
      }
    }
  };

  std::vector<std::string> faults;
  std::string previousLeader;
  for (const JourneyStep& step : database.journey) {
    beatEveryoneReachable();
    const std::set<std::string> reached = walk.reach(defeated);
    if (reached.count(step.target) == 0) faults.push_back(step.trainer + " in " + step.target + " is out of reach");
    const auto actor = actors.find(step.trainer);
    const bool leader = actor != actors.end() && actor->second->role == "leader";
    if (leader && !previousLeader.empty()) {
      // Taking the previous leader's win away must close the way to this hall again.
      std::set<std::string> withoutBadge = defeated;
      withoutBadge.erase(previousLeader);
      if (walk.reach(withoutBadge).count(step.target) != 0) {
        faults.push_back(step.target + " is open before " + previousLeader + " is beaten");
      }
    }
    if (leader) previousLeader = step.trainer;
    defeated.insert(step.trainer);
  }
  EXPECT_TRUE(faults.empty()) << listed(faults);

  beatEveryoneReachable();
  const std::set<std::string> reached = walk.reach(defeated);
  std::vector<std::string> closed;
  for (const auto& [id, room] : database.maps) {
    if (reached.count(id) == 0) closed.push_back(id);
  }
  EXPECT_TRUE(closed.empty()) << "Rooms that stay closed after the whole journey: " << listed(closed);
}

// A gate that waits for a machine or a tool in the Bag says so in its own words: it names every item of its term, as
// the field move does when the team knows the move but the Bag lacks the machine.
TEST(WorldProgression, AGateThatAsksForAnItemNamesIt) {
  const Database& database = test::shippedWorld();
  std::vector<std::string> faults;
  std::size_t checked = 0;
  for (const auto& [room, gate] : database.storyGates) {
    for (const std::string& term : split(gate.condition, ',')) {
      const std::size_t colon = term.find(':');
      if (colon == std::string::npos) continue;
      const std::string kind = term.substr(0, colon);
      if (kind != "item" && kind != "anyitem") continue;
      for (const char* language : {"en", "de"}) {
        Localization localization = database.localization;
        localization.setLanguagePreference(language);
        const std::string said = gate.text.render(localization);
        for (const std::string& item : split(term.substr(colon + 1), ';')) {
          const std::string name = localizeKey("terms.item." + item, localization);
          ++checked;
          if (said.find(name) == std::string::npos) faults.push_back(room + " (" + language + "): " + name);
        }
      }
    }
  }
  EXPECT_GT(checked, 0U);
  EXPECT_TRUE(faults.empty()) << listed(faults);
}

// A step north comes back with a step south, a step west with a step east.
TEST(WorldProgression, ExitsLeadBackTheWayTheyCame) {
  constexpr std::size_t kOpposite[] = {1, 0, 3, 2};
  const char* names[] = {"north", "south", "west", "east"};
  std::vector<std::string> oneWay;
  for (const auto& [id, room] : test::shippedWorld().maps) {
    for (std::size_t direction = 0; direction < 4; ++direction) {
      const std::string& target = room.exits[direction];
      if (target.empty()) continue;
      const auto back = test::shippedWorld().maps.find(target);
      if (back == test::shippedWorld().maps.end() || back->second.exits[kOpposite[direction]] != id) {
        oneWay.push_back(id + " " + names[direction] + " to " + target);
      }
    }
  }
  EXPECT_TRUE(oneWay.empty()) << "Exits without a way back: " << listed(oneWay);
}

// Every trainer fields moves its species can know at its level, pays prize money and has parting words; every
// leader hands over a badge, the first excepted, whose badge the battle's end awards by name.
TEST(WorldProgression, TrainersFieldLegalTeamsAndPayTheirPrize) {
  std::vector<std::string> illegal;
  std::vector<std::string> unpaid;
  std::vector<std::string> silent;
  std::vector<std::string> withoutBadge;
  for (const auto& [id, actor] : actorsById()) {
    std::vector<const std::vector<Zevuduz>*> teams{&actor->team};
    for (const auto& team : actor->alternativeTeams) teams.push_back(&team);
    for (const std::vector<Zevuduz>* team : teams) {
      for (const Zevuduz& member : *team) {
        for (const ZevuduzMove& move : member.moves) {
          if (!moveLegality(member.species, member.level, move.id).legal) {
            illegal.push_back(id + ": " + std::to_string(member.species) + " at " + std::to_string(member.level) +
                              " with " + move.id);
          }
        }
      }
    }
    if (actor->team.empty() || actor->role == "tower" || actor->role == "towerfighter") continue;
    if (actor->reward <= 0) unpaid.push_back(id);
    if (actor->afterDialogue.render(test::shippedWorld().localization).empty()) silent.push_back(id);
    if (actor->role == "leader" && id != "leader_zaza" && actor->badge.empty()) withoutBadge.push_back(id);
  }
  EXPECT_TRUE(illegal.empty()) << "Moves a species cannot know at its level: " << listed(illegal);
  EXPECT_TRUE(unpaid.empty()) << "Trainers without prize money: " << listed(unpaid);
  EXPECT_TRUE(silent.empty()) << "Trainers without parting words: " << listed(silent);
  EXPECT_TRUE(withoutBadge.empty()) << "Leaders without a badge: " << listed(withoutBadge);
}

// Along the travel advice each Gym leader's strongest partner stands above the previous leader's.
TEST(WorldProgression, LeaderAceLevelsRiseAlongTheJourney) {
  const std::map<std::string, const Actor*> actors = actorsById();
  std::vector<std::string> order;
  std::vector<std::string> falling;
  std::int32_t previous = 0;
  for (const JourneyStep& step : test::shippedWorld().journey) {
    const auto actor = actors.find(step.trainer);
    if (actor == actors.end() || actor->second->role != "leader") continue;
    std::int32_t ace = 0;
    for (const Zevuduz& member : actor->second->team) ace = std::max(ace, member.level);
    order.push_back(step.trainer + " " + std::to_string(ace));
    if (ace <= previous) falling.push_back(step.trainer);
    previous = ace;
  }
  ASSERT_GE(order.size(), 2U) << "The journey names fewer than two Gym leaders";
  EXPECT_TRUE(falling.empty()) << "Leaders not stronger than the one before: " << listed(falling) << " ("
                               << listed(order) << ")";
}

// A room where wild Zevuduz may appear has someone to meet there: its own slots, slots by day period or a water
// population; and every slot names a species of the roster at a level it can have.
TEST(WorldProgression, EveryWildRoomHasItsPopulation) {
  const Database& database = test::shippedWorld();
  std::vector<std::string> empty;
  std::vector<std::string> invalid;
  const auto check = [&](const std::string& room, const EncounterSlot& slot) {
    if (database.species.count(slot.species) == 0 || slot.minLevel < 1 || slot.minLevel > slot.maxLevel ||
        slot.maxLevel > 100) {
      invalid.push_back(room + " " + std::to_string(slot.species));
    }
  };
  for (const auto& [id, room] : database.maps) {
    const auto timed = database.timeEncounters.find(id);
    for (const EncounterSlot& slot : room.encounters) check(id, slot);
    if (timed != database.timeEncounters.end()) {
      for (const auto& period : timed->second) {
        for (const EncounterSlot& slot : period) check(id, slot);
      }
    }
    if (room.encounterRate <= 0) continue;
    if (room.encounters.empty() && timed == database.timeEncounters.end() && database.waterSites.count(id) == 0) {
      empty.push_back(id);
    }
  }
  EXPECT_TRUE(empty.empty()) << "Rooms with an encounter rate but no wild Zevuduz: " << listed(empty);
  EXPECT_TRUE(invalid.empty()) << "Slots of no species or impossible levels: " << listed(invalid);
}

// Every room has somebody or something to turn to, and every character a table names stands in some room.
TEST(WorldProgression, NoEmptyRoomsAndNoOrphanCharacters) {
  const Database& database = test::shippedWorld();
  std::vector<std::string> empty;
  for (const auto& [id, room] : database.maps) {
    if (room.actors.empty() && room.objects.empty()) empty.push_back(id);
  }
  const std::map<std::string, const Actor*> actors = actorsById();
  std::vector<std::string> orphans;
  const auto placed = [&](const std::string& what, const std::string& id) {
    if (!id.empty() && actors.count(id) == 0) orphans.push_back(what + " " + id);
  };
  for (const auto& [leader, trainers] : database.arenas) {
    placed("arena leader", leader);
    for (const std::string& trainer : trainers) placed("arena trainer", trainer);
  }
  for (const auto& [clerk, items] : database.shops) placed("shop", clerk);
  for (const auto& [contact, entry] : database.contacts) placed("contact", contact);
  for (const auto& [actor, presence] : database.npcObservations) placed("presence line", actor);
  for (const auto& [actor, presence] : database.explorationPresence) placed("appearance", actor);
  for (const AtlasSite& site : database.atlasSites) placed("atlas leader", site.fifthText);
  for (const auto& [site, excavation] : database.excavations) placed("excavation", site);
  std::vector<std::string> unplaced;
  for (const auto& [room, region] : database.atlasRooms) {
    if (database.maps.count(room) == 0) unplaced.push_back(room);
  }
  EXPECT_TRUE(empty.empty()) << "Rooms with nobody and nothing to turn to: " << listed(empty);
  EXPECT_TRUE(orphans.empty()) << "Characters named by a table but standing nowhere: " << listed(orphans);
  EXPECT_TRUE(unplaced.empty()) << "Atlas entries for rooms that do not exist: " << listed(unplaced);
}

// The save keeps one Day Care and one nursery, so exactly one keeper may serve them: a second counter would hand out
// the same two Zevuduz and the same Egg in another town.
TEST(WorldProgression, OneDayCareKeeperServesTheOneNursery) {
  std::vector<std::string> keepers;
  for (const auto& [room, map] : test::shippedWorld().maps) {
    for (const Actor& actor : map.actors) {
      if (actor.role == "daycare") keepers.push_back(room + " " + actor.id);
    }
  }
  EXPECT_EQ(keepers.size(), 1U) << "Day Care keepers: " << listed(keepers);
}

// Each Gym guide from Copperton on stands in the leader's hall and names, in both languages, move types that hit every
// partner of that leader's team at least twice as hard: a changed team must not leave the advice wrong.
TEST(WorldProgression, GymGuidesNameTypesThatHitTheWholeLeaderTeam) {
  const char* const typeNames[] = {"normal",   "fire",   "water",  "electric", "grass",   "ice",
                                   "fighting", "poison", "ground", "flying",   "psychic", "bug",
                                   "rock",     "ghost",  "dragon", "dark",     "steel"};
  struct Guide {
    std::string guide;
    std::string leader;
    std::vector<std::string> types;
  };
  const Guide guides[] = {{"kupfer_arena_guide", "leader_kupfer", {"ground"}},
                          {"brisalia_arena_guide", "leader_brisalia", {"ground"}},
                          {"schnee_arena_guide", "leader_schnee", {"fighting", "rock"}},
                          {"dornwacht_arena_guide", "leader_dornwacht", {"ice", "dragon"}}};
  const Database& database = test::shippedWorld();
  const auto roomOf = [&database](const std::string& id) {
    for (const auto& [room, map] : database.maps) {
      for (const Actor& actor : map.actors) {
        if (actor.id == id) return room;
      }
    }
    return std::string();
  };
  const std::map<std::string, const Actor*> actors = actorsById();
  for (const Guide& guide : guides) {
    SCOPED_TRACE(guide.guide);
    ASSERT_EQ(actors.count(guide.guide), 1U);
    ASSERT_EQ(actors.count(guide.leader), 1U);
    EXPECT_EQ(roomOf(guide.guide), roomOf(guide.leader));
    for (const std::string& type : guide.types) {
      const auto number = std::find(std::begin(typeNames), std::end(typeNames), type) - std::begin(typeNames);
      for (const Zevuduz& partner : actors.at(guide.leader)->team) {
        EXPECT_GE(typeEffectiveness(static_cast<std::int32_t>(number), database.species.at(partner.species)), 2.0)
            << type << " against " << partner.species;
      }
      for (const char* language : {"en", "de"}) {
        Localization localization = database.localization;
        localization.setLanguagePreference(language);
        const std::string advice = actors.at(guide.guide)->dialogue.render(localization);
        EXPECT_NE(advice.find(localizeKey("terms.type." + type, localization)), std::string::npos)
            << language << ": " << advice;
      }
    }
  }
}

// Where a player finds each feature of the world: the character or object that offers it and the room it stands in.
// An empty role takes the character as it is (an ordinary talker whose identity the feature answers to).
struct FeaturePlace {
  const char* feature;
  const char* room;
  const char* id;
  const char* role;
};

const FeaturePlace kFeaturePlaces[] = {
    {"mother's pastimes", "home_kitchen", "home_mama", "pastime"},
    {"first partner and first duel", "lab", "prof_ziva", "npc"},
    {"research posts", "lab", "lab_aide_timo", "research"},
    {"research post on the Dawn Path", "route1", "route1_station", "research_station"},
    {"research post at Echo Lake", "klang_shore", "shore_station", "research_station"},
    {"research posts further on", "kupferstadt_center", "kupfer_researcher_ida", "research"},
    {"research post on the Copper Trail", "kupferweg_1", "copper_trail_station", "research_station"},
    {"research post on the Frost Road", "schnee_1", "frost_road_station", "research_station"},
    {"cry quiz", "public_morgenau_5", "cryquiz_benedikt", "cryquiz"},
    {"event calendar", "morgenau_halt", "halt_calendar_greta", "event"},
    {"partner contest", "morgenau_halt", "halt_partner_judge", "event"},
    {"catching contest on the road", "fork", "route1_bug_judge", "event"},
    {"catching contest in the park", "weiden_park", "park_keeper", ""},
    {"fishing cup", "klang_shore", "klang_fisher_olaf", "event"},
    {"train line", "morgenau_halt", "train_morgenau_klang", "train"},
    {"ferry", "tangwik_pier", "ferry_tangwik_brisalia", "train"},
    {"travel advice", "morgenau", "morgenau_elder", "guide"},
    {"atlas board", "morgenau", "morgenau_atlas", "atlas"},
    {"story errand", "klang_south", "postdelivery_request", "story"},
    {"quest giver", "route1", "route1_beekeeper_hedda", "quest"},
    {"phone contact", "echo_grotto", "hiker_jasper", "contact"},
    {"excavation", "echo_grotto", "grotto_dig_site", "excavation"},
    {"tutor moves", "foxwood_hollow", "foxwood_hermit", "tutor"},
    {"healing", "klang_center", "nurse_klang", "healer"},
    {"storage system", "klang_center", "klang_pc", "storage"},
    {"shop", "klang_shop", "clerk_klang", "shop"},
    {"vending machine", "klang_center_upper", "klang_vending", "vending"},
    {"link battle counter", "klang_center_upper", "klang_link_clerk", "link_battle"},
    {"trade counter", "klang_center_upper", "klang_trade_clerk", "link_trade"},
    {"trade reception", "center_link", "kupfer_trade_receptionist", "link_trade"},
    {"move reminder", "klang_center_upper", "klang_reminder", "move_reminder"},
    {"move deleter", "klang_center_upper", "klang_deleter", "move_deleter"},
    {"lessons", "klang_south", "klang_teacher_mira", "mentor"},
    {"quiz", "klang_south", "klang_quizmaster_jonas", "quiz"},
    {"photo album", "klang_south", "klang_photographer", "memory_studio"},
    {"radio password show", "klang_south", "klang_radio_host", "raziz"},
    {"Day Care", "klang_daycare", "klang_daycare_lady", "daycare"},
    {"caretaker's gift story", "klang_garden", "ent_caretaker_1", "gift"},
    {"grooming salon", "klang_garden", "klang_groomer_fee", "zevuduz_care"},
    {"gift story by the sea", "hafen_master_house", "hafen_gift_alke", "gift"},
    {"revived fossil at a dig site", "kupferweg_mine", "mine_fossil_keeper_gustav", "gift"},
    {"far region's first partner", "hall", "hall_partner_jorunn", "gift"},
    {"Gym", "klang_arena", "leader_zaza", "leader"},
    {"practice battles", "zavuziz_trainerhaus", "zavuziz_mirror", ""},
    {"trades with Vezad", "weiden_weaver_house", "trade_vezad", ""},
    {"three in a row", "weiden_market", "tic_tac_toe_arnulf", ""},
    {"rock, paper, scissors for a daily Berry", "klang_station", "rps_feline", ""},
    {"name rater", "lindau_rater_house", "lindau_name_rater", "namerater"},
    {"Husknut balls", "kj_rabenmarkt_workshop", "tobin", "craft"},
    {"Vodara Zozuv", "tower_lobby", "tower_reception_rivu", "tower"},
    {"Vodara Zozuv prizes", "tower_lobby", "tower_prize_clerk", "towerprizes"},
    {"Vodara Zozuv battles", "tower_floor1", "tower_fighter_1", "towerfighter"},
    {"League healing station", "league_center", "nurse_league", "healer"},
    {"League briefing", "league", "league_plaque", "sign"},
    {"Elite Four", "league1", "trainer_league1", "trainer"},
    {"Champion", "champion_final", "trainer_league_voduz", "trainer"},
    {"Hall of Fame", "hall", "historian", ""},
    {"hidden find", "sternpfad_3", "sternpfad_3_find", "hidden"},
    {"berry tree", "morgenau", "", "tree"},
};

TEST(WorldProgression, EveryFeatureHasItsPlaceOnTheJourney) {
  const Database& database = test::shippedWorld();
  std::set<std::string> everyone;
  for (const auto& [id, actor] : actorsById()) {
    if (!actor->team.empty()) everyone.insert(id);
  }
  const std::set<std::string> reached = StoryWalk(database).reach(everyone);
  const scriptPackages::PackageRegistry& packages = *database.packageRegistry;
  std::vector<std::string> missing;
  for (const FeaturePlace& place : kFeaturePlaces) {
    const std::string where = std::string(place.feature) + " (" + place.id + " in " + place.room + ")";
    const auto room = database.maps.find(place.room);
    if (room == database.maps.end() || reached.count(place.room) == 0) {
      missing.push_back(where + ": the room is out of reach");
      continue;
    }
    const Map& map = room->second;
    const bool actor = std::any_of(map.actors.begin(), map.actors.end(), [&](const Actor& standing) {
      return standing.id == place.id && (*place.role == '\0' || standing.role == place.role);
    });
    const bool object = std::any_of(map.objects.begin(), map.objects.end(), [&](const WorldObject& lying) {
      return (*place.id == '\0' || lying.id == place.id) && lying.kind == place.role;
    });
    const scriptPackages::WorldActorDeclaration* packaged = packages.findWorldActor(place.id);
    const bool inPackage = packaged != nullptr && packaged->room == place.room;
    if (!actor && !object && !inPackage) missing.push_back(where);
  }
  EXPECT_TRUE(missing.empty()) << "Features without their place: " << listed(missing);
}

// Each event is held by its character in a room of the world on weekdays of the calendar; the fishing cup's spot is a
// shore with a rod population, and a weekday contest has a population to catch from.
TEST(WorldProgression, EventCharactersKeepTheirWeekdaysInTheWorld) {
  const Database& database = test::shippedWorld();
  const std::map<std::string, const Actor*> actors = actorsById();
  std::vector<std::string> faults;
  std::set<std::string> kinds;
  for (const auto& [id, event] : database.events) {
    kinds.insert(event.kind);
    const auto actor = actors.find(id);
    if (actor == actors.end() || actor->second->role != "event") faults.push_back(id + " is no event character");
    const bool days = !event.weekdays.empty() && std::all_of(event.weekdays.begin(), event.weekdays.end(),
                                                             [](char day) { return day >= '0' && day <= '6'; });
    if (!days) faults.push_back(id + " has no weekdays");
    if (!event.room.empty() && database.maps.count(event.room) == 0) faults.push_back(id + ": no room " + event.room);
    if (event.kind == "fish") {
      const auto site = database.waterSites.find(event.room);
      const auto population = site == database.waterSites.end() ? database.waterPopulations.end()
                                                                : database.waterPopulations.find(site->second);
      const bool rods = population != database.waterPopulations.end() &&
                        std::any_of(population->second.begin(), population->second.end(),
                                    [](const auto& method) { return method.first.ends_with("_rod"); });
      if (!rods) faults.push_back(id + ": nothing to fish at " + event.room);
    }
    if (event.kind == "bug" && database.contestMons.empty()) faults.push_back(id + ": no contest population");
  }
  EXPECT_TRUE(faults.empty()) << listed(faults);
  EXPECT_EQ(kinds, (std::set<std::string>{"bug", "calendar", "fish", "partner"}));
}

// Every research post asks for a Zevuduz that its room holds by the post's method at each of its day periods: walking
// meets the room's slots of that period (its own slots where no period has its own), fishing one of the rods of its
// water and surfing the water's surfing population.
TEST(WorldProgression, ResearchPostsAskForZevuduzTheirRoomsHold) {
  const Database& database = test::shippedWorld();
  std::vector<std::string> faults;
  for (const auto& [station, observation] : database.researchObservations) {
    const auto room = database.maps.find(observation.room);
    if (room == database.maps.end()) {
      faults.push_back(station + ": no room " + observation.room);
      continue;
    }
    for (const char digit : observation.periods) {
      const auto period = static_cast<std::size_t>(digit - '0');
      bool held = false;
      if (observation.method == "walking") {
        const auto timed = database.timeEncounters.find(observation.room);
        const std::vector<EncounterSlot>& slots =
            timed != database.timeEncounters.end() && !timed->second[period].empty() ? timed->second[period]
                                                                                     : room->second.encounters;
        held = std::any_of(slots.begin(), slots.end(), [&observation = observation](const EncounterSlot& slot) {
          return slot.species == observation.species;
        });
      } else if (observation.method == "fishing" || observation.method == "surfing") {
        const auto site = database.waterSites.find(observation.room);
        const auto water = site == database.waterSites.end() ? database.waterPopulations.end()
                                                             : database.waterPopulations.find(site->second);
        if (water != database.waterPopulations.end()) {
          for (const auto& [method, periods] : water->second) {
            const bool fits = observation.method == "fishing" ? method.ends_with("_rod") : method == "surfing";
            for (const WaterEncounterSlot& slot : periods[period]) held |= fits && slot.species == observation.species;
          }
        }
      } else {
        held = true;
      }
      if (!held) faults.push_back(station + " at day period " + digit);
    }
  }
  EXPECT_TRUE(faults.empty()) << "Research posts asking for a Zevuduz their room does not hold: " << listed(faults);
}

}  // namespace
}  // namespace yorl
