// Headless journey over the shipped world by Game actions alone, in English and in German: from a save after the
// first duel, with a team the test gives, the player walks from Gym to Gym along the travel advice (riding the Tide
// Express, surfing the sea roads and flying back to a town seen before), beats every trainer that stands in the way,
// and after each leader holds the badge, the leader's gift, a way that was closed before and the trainer card's next
// goal; beyond the eighth badge the Star League's five halls end in the Hall of Fame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "game/base/feature_groups.h"
#include "game/base/mersenne_random.h"
#include "game/base/terms.h"
#include "game/heard.h"
#include "game/links/world_links.h"
#include "game/settings/settings_feature.h"
#include "game/settings/status_table_rows.h"
#include "game/shipped_world.h"

namespace yorl::test {
namespace {

// Every draw gives its upper bound: no step meets a wild Zevuduz, and every attack of the given team hits.
class JourneyHighRandom final : public Random {
 public:
  std::int32_t nextInRange(std::int32_t, std::int32_t hi) override { return hi; }
};

// A text in both languages; the test speaks the one of its parameter.
struct Said {
  std::string english;
  std::string german;
};

// One step of the walk: the room it reaches and, there, the character talked to (the guide whose travel advice
// must name the leg's Gym, a nurse) or the object taken. A step may instead ride the ferry whose attendant is named
// in `ride`, or fly to its room with the Travel Radio (`fly`); its action is then not pressed.
struct WalkStep {
  Action step;
  std::string room;
  std::string talk{};
  std::string take{};
  std::string ride{};
  bool fly = false;
};

// A way still closed on the walk: the room it is tried from, the step and the words that say what is missing.
struct ClosedWay {
  std::string from;
  Action step;
  Said text;
};

// One stretch between two badges: the walk to the Gym, the leader at its end and what the win must hand over.
struct JourneyLeg {
  std::string name;
  std::vector<ClosedWay> closed;
  std::vector<WalkStep> walk;
  std::string guide;
  std::vector<std::string> gymTrainers;
  std::string leader;
  std::string badgeFlag;
  std::string gift;
  Said badgeRow;
  Said nextGoal;
  // The trainer card's story line after the win: the travel journal's next chapter.
  Said journal;
};

const std::vector<JourneyLeg>& journeyLegs() {
  static const std::vector<JourneyLeg> legs = {
      {"Echoford",
       {{"klang_garden",
         Action::Left,
         {"Caretaker Agathe keeps the willow gate shut: only trainers with Zaza’s Echo Badge may take the Lakeshore "
          "Way.",
          "Betreuerin Agathe hält das Weidentor verschlossen: Nur Trainer mit Zazas Echo-Orden dürfen den Seeuferweg "
          "nehmen."}}},
       {{Action::Right, "klang_shore"}, {Action::Up, "klang_south"}, {Action::Right, "klang_arena"}},
       "",
       {"klang_arena_trainer_1", "klang_arena_trainer_2"},
       "leader_zaza",
       "badge_echo",
       "",
       {"", ""},
       {"Complete the Willowgrove Gym challenge to open the misty meadows.",
        "Bestehe die Herausforderung der Arena Weidenhain, um die Nebelwiesen zu öffnen."},
       {"Travel journal. The Blossom Badge: Win the Blossom Badge from Wendelin at the Willowgrove Gym.",
        "Reisetagebuch. Der Blüten-Orden: Gewinne den Blüten-Orden von Wendelin in der Arena Weidenhain."}},
      {"Willowgrove",
       {{"weiden_south",
         Action::Down,
         {"Herdsman Ruprecht keeps the herders’ gate closed: the misty meadows are open only to holders of "
          "Wendelin’s Blossom Badge.",
          "Hirte Ruprecht hält das Hirtentor geschlossen: Die Nebelwiesen stehen nur Trägern von Wendelins "
          "Blüten-Orden offen."}}},
       {{Action::Left, "klang_south"},
        {Action::Down, "klang_shore"},
        {Action::Left, "klang_garden"},
        {Action::Left, "seeufer_1"},
        {Action::Left, "seeufer_2"},
        {Action::Left, "seeufer_3"},
        {Action::Left, "weiden", "weiden_weaver_hanne"},
        {Action::Left, "weiden_center", "nurse_weiden"},
        {Action::Right, "weiden"},
        {Action::Down, "weiden_south"},
        {Action::Right, "weiden_arena"}},
       "weiden_weaver_hanne",
       {"weiden_arena_trainer_1", "weiden_arena_trainer_2"},
       "leader_weiden",
       "badge:Blüten-Orden",
       "pt_tm09",
       {"Blossom Badge", "Blüten-Orden"},
       {"Defeat Lina at Lindau Gym and earn the Feather Badge.",
        "Besiege Lina in der Arena Lindau und verdiene dir den Feder-Orden."},
       {"Travel journal. The Feather Badge: Cross the misty meadows and Shepherd’s Wood to Lindau and win the "
        "Feather Badge from Lina.",
        "Reisetagebuch. Der Feder-Orden: Durchquere die Nebelwiesen und den Hirtenwald bis Lindau und gewinne den "
        "Feder-Orden von Lina."}},
      {"Lindau",
       {{"lindau_south",
         Action::Down,
         {"The tower keeper has closed the road down the hill: only holders of Lina’s Feather Badge may travel on to "
          "Dunehaven.",
          "Die Turmwärterin hat die Straße den Hügel hinab gesperrt: Nur Träger von Linas Feder-Orden dürfen weiter "
          "nach Dünenhafen."}}},
       {{Action::Left, "weiden_south"},
        {Action::Down, "nebel_1"},
        {Action::Down, "nebel_2"},
        {Action::Down, "nw_heath_route_3_1"},
        {Action::Down, "nw_heath_route_3_3"},
        {Action::Down, "nw_heath_route_3_2"},
        {Action::Down, "lindau", "lindau_tower_keeper"},
        {Action::Left, "lindau_center", "nurse_lindau"},
        {Action::Right, "lindau"},
        {Action::Down, "lindau_south"},
        {Action::Right, "lindau_arena"}},
       "lindau_tower_keeper",
       {"lindau_arena_trainer_1", "lindau_arena_trainer_2"},
       "leader_lindau",
       "badge:Feder-Orden",
       "pt_tm40",
       {"Feather Badge", "Feder-Orden"},
       {"Complete the Dunehaven Gym challenge to open the Copper Trail.",
        "Bestehe die Herausforderung der Arena Dünenhafen, um den Kupferweg zu öffnen."},
       {"Travel journal. The Tide Badge: Cross the Sandstone Pass to Dunehaven and win the Tide Badge from Hauke.",
        "Reisetagebuch. Der Gezeiten-Orden: Überquere den Sandsteinpass nach Dünenhafen und gewinne den "
        "Gezeiten-Orden von Hauke."}},
      {"Dunehaven",
       {{"duenenweg_2",
         Action::Down,
         {"A cracked boulder blocks the pass. To break it with Rock Smash, you need HM06 Rock Smash in your Bag; old "
          "quarry tools lie in the cave to the east.",
          "Ein rissiger Felsbrocken versperrt den Pass. Um ihn mit Felszertrümmerer zu sprengen, brauchst du VM06 "
          "Felszertrümmerer im Beutel; in der Höhle im Osten liegen alte Steinbrecherwerkzeuge."}},
        {"hafen_south",
         Action::Down,
         {"The harbour master’s chain hangs across the Copper Trail: only holders of Hauke’s Tide Badge may climb to "
          "the old mines.",
          "Die Kette des Hafenmeisters hängt quer über dem Kupferweg: Nur Träger von Haukes Gezeiten-Orden dürfen zu "
          "den alten Minen hinauf."}}},
       {{Action::Left, "lindau_south"},
        {Action::Down, "duenenweg_1"},
        {Action::Down, "duenenweg_2"},
        {Action::Right, "duenenweg_cave", "", "duenenweg_cave_machine"},
        {Action::Left, "duenenweg_2"},
        {Action::Down, "duenenweg_3"},
        {Action::Down, "hafen", "hafen_old_sailor"},
        {Action::Left, "hafen_center", "nurse_hafen"},
        {Action::Right, "hafen"},
        {Action::Down, "hafen_south"},
        {Action::Right, "hafen_arena"}},
       "hafen_old_sailor",
       {"hafen_arena_trainer_1", "hafen_arena_trainer_2"},
       "leader_hafen",
       "badge:Gezeiten-Orden",
       "pt_tm55",
       {"Tide Badge", "Gezeiten-Orden"},
       {"Complete the Copperton Gym challenge to open Silver Pass.",
        "Bestehe die Herausforderung der Arena Kupferstadt, um den Silberpass zu öffnen."},
       {"Travel journal. The Copper Trail: Climb the Copper Trail from Lighthouse Square in Dunehaven towards "
        "Copperton and its Gym.",
        "Reisetagebuch. Der Kupferweg: Steig den Kupferweg vom Leuchtturmplatz in Dünenhafen hinauf in Richtung "
        "Kupferstadt und ihrer Arena."}},
      {"Copperton",
       {{"kupferstadt_south",
         Action::Down,
         {"A smith’s apprentice bars the tunnel: only holders of Gerlinde’s Dynamo Badge may enter Silver Pass.",
          "Ein Schmiedelehrling versperrt den Tunnel: Nur Träger von Gerlindes Dynamo-Orden dürfen den Silberpass "
          "betreten."}}},
       {{Action::Left, "hafen_south"},
        {Action::Down, "kupferweg_1"},
        {Action::Down, "kupferweg_2"},
        {Action::Down, "kupferweg_3"},
        {Action::Right, "kupferweg_mine", "", "kupferweg_mine_machine"},
        {Action::Left, "kupferweg_3"},
        {Action::Down, "kupferstadt", "kupfer_old_miner"},
        {Action::Left, "kupferstadt_center", "nurse_kupfer"},
        {Action::Right, "kupferstadt"},
        {Action::Right, "kupferstadt_smithy", "", "kupferstadt_smithy_machine"},
        {Action::Left, "kupferstadt"},
        {Action::Down, "kupferstadt_south"},
        {Action::Right, "kupferstadt_arena"}},
       "kupfer_old_miner",
       {"kupfer_arena_trainer_1", "kupfer_arena_trainer_2"},
       "leader_kupfer",
       "badge:Dynamo-Orden",
       "pt_tm57",
       {"Dynamo Badge", "Dynamo-Orden"},
       {"Take the Tide Express from Kelpwick to Brisalia and defeat Zezu at the Surf Gym.",
        "Nimm den Tide Express von Tangwik nach Brisalia und besiege Zezu in der Brandungsarena."},
       {"Travel journal. The Tide Express: Cross Silver Pass to Kelpwick, ride the Tide Express to Brisalia and win "
        "the Surf Badge from Zezu.",
        "Reisetagebuch. Der Tide Express: Durchquere den Silberpass nach Tangwik, fahr mit dem Tide Express nach "
        "Brisalia und gewinne den Brandungs-Orden von Zezu."}},
      {"Brisalia",
       {{"tangwik_pier",
         Action::Right,
         {"The harbour guard waves you back: only holders of Zezu’s Surf Badge may swim out into the open sea.",
          "Der Hafenwächter winkt ab: Nur Träger von Zezus Brandungs-Orden dürfen ins offene Meer hinausschwimmen."}}},
       {{Action::Left, "kupferstadt_south"},
        {Action::Down, "silberpass_1"},
        {Action::Down, "silberpass_2"},
        {Action::Down, "silberpass_3"},
        {Action::Down, "tangwik", "tangwik_skipper_hinnerk"},
        {Action::Left, "tangwik_center", "nurse_tangwik"},
        {Action::Right, "tangwik"},
        {Action::Down, "tangwik_south"},
        {Action::Left, "tangwik_kelp_house", "", "tangwik_sea_chest"},
        {Action::Right, "tangwik_south"},
        {Action::Up, "tangwik"},
        {Action::Right, "tangwik_pier"},
        {Action::Confirm, "brisalia_pier", "", "", "ferry_tangwik_brisalia"},
        {Action::Right, "brisalia"},
        {Action::Up, "brisalia_center", "nurse_brisalia"},
        {Action::Down, "brisalia"},
        {Action::Right, "brisalia_beach"},
        {Action::Up, "brisalia_diver_house", "", "brisalia_diver_machine"},
        {Action::Down, "brisalia_beach"},
        {Action::Right, "brisalia_arena"}},
       "tangwik_skipper_hinnerk",
       {"brisalia_arena_trainer_1", "brisalia_arena_trainer_2"},
       "leader_brisalia",
       "badge:Brandungs-Orden",
       "pt_tm03",
       {"Surf Badge", "Brandungs-Orden"},
       {"Complete the Snowcrown Gym challenge to open the Star Trail.",
        "Bestehe die Herausforderung der Arena Schneekron, um den Sternenpfad zu öffnen."},
       {"Travel journal. The Crystal Badge: Surf from Kelpwick through the whirlpool and up the waterfall to the Frost "
        "Road, and win the Crystal Badge in Snowcrown.",
        "Reisetagebuch. Der Kristall-Orden: Surfe von Tangwik durch den Strudel und den Wasserfall hinauf zur "
        "Froststraße und gewinne den Kristall-Orden in Schneekron."}},
      {"Snowcrown",
       {{"meerweg_1",
         Action::Up,
         {"The waterfall leads to the upper pool. You need Waterfall to climb it.",
          "Der Wasserfall führt zum oberen Becken. Du brauchst Kaskade, um ihn hinaufzuklettern."}},
        {"schneekron_square",
         Action::Up,
         {"The mountain wardens keep the Star Trail closed: only holders of Sigrun’s Crystal Badge may climb towards "
          "the peaks.",
          "Die Bergwacht hält den Sternenpfad gesperrt: Nur Träger von Sigruns Kristall-Orden dürfen zu den Gipfeln "
          "hinauf."}}},
       {{Action::Left, "brisalia_beach"},
        {Action::Confirm, "tangwik", "", "", "", true},
        {Action::Left, "tangwik_center", "nurse_tangwik"},
        {Action::Right, "tangwik"},
        {Action::Right, "tangwik_pier"},
        {Action::Right, "meerweg_1"},
        {Action::Down, "meerweg_2"},
        {Action::Right, "meerweg_reef", "", "meerweg_reef_wreck"},
        {Action::Left, "meerweg_2"},
        {Action::Up, "meerweg_1"},
        {Action::Up, "meerweg_3"},
        {Action::Up, "schnee_1"},
        {Action::Up, "schnee_2"},
        {Action::Up, "schneekron", "schneekron_bell_ringer"},
        {Action::Right, "schneekron_center", "nurse_schnee"},
        {Action::Left, "schneekron"},
        {Action::Up, "schneekron_square"},
        {Action::Right, "schneekron_lane"},
        {Action::Right, "schneekron_arena"}},
       "schneekron_bell_ringer",
       {"schnee_arena_trainer_1", "schnee_arena_trainer_2"},
       "leader_schnee",
       "badge:Kristall-Orden",
       "pt_tm72",
       {"Crystal Badge", "Kristall-Orden"},
       {"Defeat Ryun in Thornwatch and earn the Dragon Badge.",
        "Besiege Ryun in Dornwacht und verdiene dir den Drachen-Orden."},
       {"Travel journal. The Dragon Badge: Climb the Star Trail from Crystal Square in Snowcrown to Thornwatch and win "
        "the Dragon Badge from Ryun.",
        "Reisetagebuch. Der Drachen-Orden: Steig den Sternenpfad vom Kristallplatz in Schneekron hinauf nach Dornwacht "
        "und gewinne den Drachen-Orden von Ryun."}},
      {"Thornwatch",
       {{"dornwacht_square",
         Action::Up,
         {"The thorn gate stays shut: only holders of Ryun’s Dragon Badge may climb on towards the Star League.",
          "Das Dornentor bleibt geschlossen: Nur Träger von Ryuns Drachen-Orden dürfen weiter zur Sternenliga "
          "hinauf."}}},
       {{Action::Left, "schneekron_lane"},
        {Action::Left, "schneekron_square"},
        {Action::Down, "schneekron"},
        {Action::Right, "schneekron_center", "nurse_schnee"},
        {Action::Left, "schneekron"},
        {Action::Up, "schneekron_square"},
        {Action::Up, "sternpfad_1"},
        {Action::Up, "sternpfad_2"},
        {Action::Right, "dornwacht", "dornwacht_watchman_kuno"},
        {Action::Right, "dornwacht_center", "nurse_dornwacht"},
        {Action::Left, "dornwacht"},
        {Action::Up, "dornwacht_square"},
        {Action::Right, "dornwacht_arena"}},
       "dornwacht_watchman_kuno",
       {"dornwacht_arena_trainer_1", "dornwacht_arena_trainer_2"},
       "leader_dornwacht",
       "badge:Drachen-Orden",
       "pt_tm59",
       {"Dragon Badge", "Drachen-Orden"},
       {"Defeat the Elite Four and Champion Voduz in the Star League.",
        "Besiege die Top Vier und Champion Voduz in der Sternenliga."},
       {"Travel journal. The Star League: Climb the Summit Road beyond the thorn gate of Thornwatch to the Star League "
        "and face the Elite Four.",
        "Reisetagebuch. Die Sternenliga: Steig den Gipfelweg hinter dem Dornentor von Dornwacht hinauf zur Sternenliga "
        "und stell dich den Top Vier."}},
  };
  return legs;
}

const Actor& shippedActor(const std::string& id) {
  for (const auto& [room, map] : shippedWorld().maps) {
    for (const Actor& actor : map.actors) {
      if (actor.id == id) return actor;
    }
  }
  throw std::invalid_argument("no character " + id);
}

class GymJourney : public ::testing::TestWithParam<const char*> {
 protected:
  GymJourney() : kept(shippedWorld(), random) {
    game.localization.setLanguagePreference(GetParam());
    game.newGame();
    (void)game.takeOutputs();
    State state = game.state;
    state.party.clear();
    // A strong pair whose first move, raised to its most PP, ends any battle between two Centers in one blow, and
    // three more who take over in the long battles of the League: Ice Beam for its dragons, Thunderbolt for its
    // water, Earthquake for its fire.
    const std::pair<std::int32_t, std::vector<const char*>> team[] = {{6, {"flamethrower", "surf"}},
                                                                      {9, {"ice_beam", "surf"}},
                                                                      {135, {"thunderbolt"}},
                                                                      {76, {"earthquake"}},
                                                                      {65, {"psychic_m"}}};
    for (const auto& [species, moves] : team) {
      Zevuduz member = createZevuduz(shippedWorld(), species, 100, nullptr, 65535);
      member.moves.clear();
      for (const char* move : moves) {
        member.moves.push_back(ZevuduzMove{move, shippedWorld().moves.at(move).pp * 8 / 5, 3, std::nullopt});
      }
      state.party.push_back(member);
    }
    state.defeated = {"rival_voduz_0", "wegwache_finn"};
    state.flags.insert("intro_rival:done");
    state.map = "klang_garden";
    state.x = 3;
    state.y = 2;
    state.money = 1000;
    game.restoreState(state);
    (void)game.takeOutputs();
  }

  bool german() const { return std::string(GetParam()) == "de"; }
  const std::string& in(const Said& said) const { return german() ? said.german : said.english; }

  std::vector<std::string> press(Action action) {
    game.action(action);
    std::vector<std::string> heard;
    for (const GameOutput& output : game.takeOutputs()) {
      if (!output.text.empty()) heard.push_back(output.text);
    }
    transcript.insert(transcript.end(), heard.begin(), heard.end());
    return heard;
  }

  // Confirms waiting texts and fights with the first move until no battle runs and nothing waits; when the lead has
  // fainted, the first partner still standing takes its place.
  void settle() {
    for (int guard = 0; guard < 3000 && (game.battle.running || game.outputQueue().waiting()); ++guard) {
      if (!game.outputQueue().waiting() && !game.menus().current().empty()) {
        const auto standing = std::find_if(game.state.party.begin(), game.state.party.end(),
                                           [](const Zevuduz& member) { return member.hp > 0; });
        const bool forced = game.menus().current() == "forcedpick" && standing != game.state.party.end();
        game.menus().select(forced ? static_cast<std::int32_t>(standing - game.state.party.begin()) : 0);
      }
      (void)press(!game.outputQueue().waiting() && game.menus().current().empty() ? Action::Down : Action::Confirm);
    }
    ASSERT_FALSE(game.battle.running) << lastHeard();
  }

  // Opens the room list and confirms the row of the character (or of the name given); what it said.
  std::vector<std::string> talkTo(const std::string& id, bool named = false) {
    const std::string name = named ? id : shippedActor(id).name.render(game.localization);
    (void)press(Action::Confirm);
    EXPECT_EQ(game.menus().current(), "room");
    const std::vector<std::string>& rows = game.menus().rows();
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const std::string& r) { return r.starts_with(name); });
    if (row == rows.end()) {
      ADD_FAILURE() << "no row " << name << " in " << game.state.map;
      return {};
    }
    game.menus().select(static_cast<std::int32_t>(row - rows.begin()));
    return press(Action::Confirm);
  }

  void leaveMenus() {
    for (int guard = 0; guard < 20 && !game.menus().current().empty(); ++guard) (void)press(Action::Back);
    ASSERT_TRUE(game.menus().current().empty());
  }

  // Steps towards the room. A trainer still waiting where the player stands stops the step with a challenge; after
  // the win the step is made again. A step onto the water is confirmed.
  void stepInto(Action step, const std::string& room) {
    for (int attempt = 0; attempt < 4 && game.state.map != room; ++attempt) {
      (void)press(step);
      if (game.menus().current() == "waterconfirm") (void)press(Action::Confirm);
      settle();
    }
  }

  // Talks to the attendant and takes the first row of the station menu: the journey to the destination.
  void ride(const std::string& attendant) {
    SCOPED_TRACE(attendant);
    (void)talkTo(attendant);
    for (int guard = 0; guard < 10 && game.menus().current() != "train:" + attendant; ++guard) {
      (void)press(Action::Confirm);
    }
    ASSERT_EQ(game.menus().current(), "train:" + attendant) << lastHeard();
    game.menus().select(0);
    (void)press(Action::Confirm);
    settle();
  }

  // Chooses the row that starts with the text.
  void choose(const std::string& row) {
    const std::vector<std::string>& rows = game.menus().rows();
    const auto found =
        std::find_if(rows.begin(), rows.end(), [&row](const std::string& r) { return r.starts_with(row); });
    ASSERT_NE(found, rows.end()) << "no row " << row << " in " << game.menus().current();
    game.menus().select(static_cast<std::int32_t>(found - rows.begin()));
    (void)press(Action::Confirm);
  }

  // Calls the Travel Radio's flying service from the Bag and picks the town.
  void flyTo(const std::string& room) {
    SCOPED_TRACE("fly to " + room);
    (void)press(Action::Bag);
    // A Bag of many kinds opens on its groups; the Travel Radio lies among the key items.
    if (game.menus().current() == "itemgroups") choose(german() ? "Basisitems" : "Key items");
    ASSERT_EQ(game.menus().current(), "inventory");
    choose(german() ? "Reiseradio" : "Travel Radio");
    choose(german() ? "Jetzt benutzen" : "Use now");
    choose(german() ? "Reisehilfe für Fliegen rufen" : "Call for Fly travel help");
    ASSERT_EQ(game.menus().current(), "fieldtool:fly");
    const std::vector<std::string>& keys = game.menus().rowKeys();
    const auto town = std::find(keys.begin(), keys.end(), room);
    ASSERT_NE(town, keys.end()) << room << " is no flight destination";
    game.menus().select(static_cast<std::int32_t>(town - keys.begin()));
    (void)press(Action::Confirm);
    settle();
    leaveMenus();
  }

  // Takes a world object's item through the room list and its first choice.
  void take(const std::string& id) {
    SCOPED_TRACE(id);
    const Map& room = shippedWorld().maps.at(game.state.map);
    const auto object = std::find_if(room.objects.begin(), room.objects.end(),
                                     [&id](const WorldObject& candidate) { return candidate.id == id; });
    ASSERT_NE(object, room.objects.end());
    const std::int32_t before = game.state.inventory[object->item];
    (void)talkTo(object->name.render(game.localization), true);
    (void)press(Action::Confirm);
    settle();
    leaveMenus();
    EXPECT_EQ(game.state.inventory[object->item], before + 1) << lastHeard();
  }

  // Talks to a trainer and wins; one who challenged on sight is already beaten.
  void beat(const std::string& id) {
    SCOPED_TRACE(id);
    if (game.state.defeated.contains(id)) return;
    (void)talkTo(id);
    while (game.outputQueue().waiting() && !game.battle.running) (void)press(Action::Confirm);
    ASSERT_TRUE(game.battle.running) << lastHeard();
    settle();
    EXPECT_TRUE(game.state.defeated.contains(id)) << lastHeard();
  }

  // What a leader's win says, in the order the player must hear it: the victory and its prize, the leader's words
  // with the badge, then the gifts in the order the words name them (Zezu's Fly machine before her TM).
  std::vector<std::string> leaderWinTexts(const JourneyLeg& leg) const {
    const Actor& leader = shippedActor(leg.leader);
    const Localization& words = game.localization;
    const std::string name = leader.name.render(words);
    std::vector<std::string> texts = {
        words.text("battle.end.reward", "", {{"money", std::to_string(leader.reward)}}),
        name + ": " + leader.afterDialogue.render(words),
        leader.badge.empty()
            ? words.text("battle.end.echo_badge", "")
            : words.text("battle.end.badge", "",
                         {{"trainer", name}, {"badge", words.text("world.actor." + leg.leader + ".badge", "")}})};
    if (leg.leader == "leader_brisalia") texts.push_back(words.text("battle.end.fly", ""));
    if (!leg.gift.empty()) {
      texts.push_back(words.text("npc.leader.tm", "", {{"actor", name}, {"item", localizedItemName(words, leg.gift)}}));
    }
    return texts;
  }

  std::string cardRow(const std::string& header) {
    const TableData table = game.findFeature<SettingsFeature>()->statusTable();
    const auto found = std::find(table.rowHeaders.begin(), table.rowHeaders.end(), header);
    if (found == table.rowHeaders.end()) return "<no row " + header + ">";
    return table.rows.at(static_cast<std::size_t>(found - table.rowHeaders.begin())).at(0);
  }

  std::string lastHeard() const {
    std::string out;
    for (auto it = transcript.size() > 12 ? transcript.end() - 12 : transcript.begin(); it != transcript.end(); ++it) {
      out += *it + " | ";
    }
    return out;
  }

  JourneyHighRandom random;
  test::KeptGame kept;
  test::PlayedGame& game = kept.played;
  std::vector<std::string> transcript;
};

TEST_P(GymJourney, EachBadgeOpensTheNextStretchAndMovesTheGoal) {
  const std::string goalHeader = german() ? "Nächstes Ziel" : "Next goal";
  const std::string badgeHeader = german() ? "Orden" : "Badges";
  const std::string storyHeader = german() ? "Fortschritt der Geschichte" : "Story progress";
  for (const JourneyLeg& leg : journeyLegs()) {
    SCOPED_TRACE(leg.name);
    std::vector<bool> tried(leg.closed.size(), false);
    const auto tryClosed = [&]() {
      for (std::size_t n = 0; n < leg.closed.size(); ++n) {
        if (tried[n] || game.state.map != leg.closed[n].from) continue;
        tried[n] = true;
        const std::vector<std::string> heard = press(leg.closed[n].step);
        EXPECT_EQ(game.state.map, leg.closed[n].from);
        EXPECT_NE(std::find(heard.begin(), heard.end(), in(leg.closed[n].text)), heard.end()) << lastHeard();
      }
    };
    tryClosed();
    for (const WalkStep& walk : leg.walk) {
      if (!walk.ride.empty()) {
        ride(walk.ride);
      } else if (walk.fly) {
        flyTo(walk.room);
      } else {
        stepInto(walk.step, walk.room);
      }
      ASSERT_EQ(game.state.map, walk.room) << lastHeard();
      tryClosed();
      if (!walk.take.empty()) take(walk.take);
      if (walk.talk.empty()) continue;
      const std::vector<std::string> heard = talkTo(walk.talk);
      if (walk.talk == leg.guide) {
        // The travel advice names this leg's Gym.
        const std::string hint =
            game.localization.text("world.journey." + leg.leader + "." + leg.walk.back().room + ".hint", "");
        EXPECT_FALSE(hint.empty());
        ASSERT_FALSE(heard.empty());
        EXPECT_NE(heard.front().find(hint), std::string::npos) << heard.front();
      }
      settle();
      leaveMenus();
    }
    EXPECT_EQ(std::count(tried.begin(), tried.end(), false), 0) << "a closed way was never passed";
    for (const std::string& trainer : leg.gymTrainers) beat(trainer);
    const std::size_t beforeLeader = transcript.size();
    beat(leg.leader);
    // Every text of the win, in its order.
    std::size_t heardAt = beforeLeader;
    for (const std::string& expected : leaderWinTexts(leg)) {
      const auto found =
          std::find(transcript.begin() + static_cast<std::ptrdiff_t>(heardAt), transcript.end(), expected);
      ASSERT_NE(found, transcript.end()) << "not heard in its place: " << expected << "\n" << lastHeard();
      heardAt = static_cast<std::size_t>(found - transcript.begin()) + 1;
    }
    EXPECT_TRUE(game.state.flags.contains(leg.badgeFlag)) << lastHeard();
    if (!leg.gift.empty()) {
      EXPECT_EQ(game.state.inventory[leg.gift], 1) << lastHeard();
    }
    if (!in(leg.badgeRow).empty()) {
      EXPECT_NE(cardRow(badgeHeader).find(in(leg.badgeRow)), std::string::npos) << cardRow(badgeHeader);
    }
    EXPECT_EQ(cardRow(goalHeader), in(leg.nextGoal));
    EXPECT_EQ(cardRow(storyHeader), in(leg.journal));
  }
  // Zezu's machine flew the player back to Kelpwick on the way; the Dragon Badge opens the thorn gate.
  EXPECT_EQ(game.state.inventory["pt_hm02"], 1) << lastHeard();
  for (const auto& [step, room] : {std::pair{Action::Left, "dornwacht_square"}, std::pair{Action::Up, "sternpfad_3"},
                                   std::pair{Action::Up, "sternpfad_gipfel"}, std::pair{Action::Up, "league"},
                                   std::pair{Action::Up, "league_center"}}) {
    stepInto(step, room);
    ASSERT_EQ(game.state.map, room) << lastHeard();
  }
  (void)talkTo("nurse_league");
  settle();
  leaveMenus();
  stepInto(Action::Down, "league");

  // The first door opens only through the briefing and its menu.
  const std::vector<std::string> briefing = press(Action::Left);
  EXPECT_EQ(game.state.map, "league");
  ASSERT_EQ(game.menus().current(), "leagueentry") << lastHeard();
  EXPECT_NE(std::find(briefing.begin(), briefing.end(), game.localization.text("league.briefing", "")), briefing.end())
      << lastHeard();
  game.menus().select(1);
  (void)press(Action::Confirm);
  settle();
  ASSERT_EQ(game.state.map, "league1") << lastHeard();
  EXPECT_TRUE(game.state.flags.contains("league:won:trainer_league1")) << lastHeard();

  // Each hall's opponent challenges on arrival; the door behind stays shut, the next opens after the win.
  const std::vector<std::string> closedBehind = press(Action::Right);
  EXPECT_EQ(game.state.map, "league1");
  EXPECT_NE(std::find(closedBehind.begin(), closedBehind.end(), game.localization.text("league.closed", "")),
            closedBehind.end())
      << lastHeard();
  for (const auto& [step, room] : {std::pair{Action::Up, "league2"}, std::pair{Action::Up, "league3"},
                                   std::pair{Action::Up, "champion"}, std::pair{Action::Right, "champion_final"}}) {
    stepInto(step, room);
    ASSERT_EQ(game.state.map, room) << lastHeard();
  }
  for (const char* opponent : {"trainer_league2", "trainer_league3"}) {
    EXPECT_TRUE(game.state.defeated.contains(opponent)) << opponent;
  }
  EXPECT_TRUE(game.state.defeated.contains("trainer_champion")) << lastHeard();
  EXPECT_FALSE(game.state.flags.contains("league:active"));
  EXPECT_NE(std::find(transcript.begin(), transcript.end(), game.localization.text("league.complete", "")),
            transcript.end());

  // The historian reads the new record back, and the trainer card names the player a member of the Hall of Fame.
  stepInto(Action::Up, "hall");
  ASSERT_EQ(game.state.map, "hall") << lastHeard();
  const std::vector<std::string> greeting = talkTo("historian");
  ASSERT_FALSE(greeting.empty());
  EXPECT_EQ(greeting.front(), shippedActor("historian").name.render(game.localization) + ": " +
                                  shippedActor("historian").dialogue.render(game.localization));
  (void)press(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "hallrecords") << lastHeard();
  ASSERT_EQ(game.menus().rows().size(), 1U);
  game.menus().select(0);
  const std::vector<std::string> record = press(Action::Confirm);
  ASSERT_FALSE(record.empty());
  const std::string firstPartner = localizedSpeciesName(game.localization, game.state.party.front().species);
  EXPECT_NE(record.back().find(firstPartner), std::string::npos) << record.back();
  leaveMenus();
  EXPECT_EQ(cardRow(german() ? "Ruhmeshalle" : "Hall of Fame"),
            german() ? "Mitglied der Ruhmeshalle!" : "Member of the Hall of Fame!");
  EXPECT_EQ(cardRow(goalHeader), game.localization.text("status.goal.complete", ""));
}

// East of Kelpwick's south lane stands the Vodara Zozuv: its host enters the player with three partners at level 50,
// the fighter of the first floor battles, and after the win the stairs lead up to the next of its seven floors.
TEST_P(GymJourney, TheVodaraZozuvStandsBesideKelpwick) {
  State state = game.state;
  state.map = "tangwik_south";
  game.restoreState(state);
  (void)game.takeOutputs();
  stepInto(Action::Right, "tower_lobby");
  ASSERT_EQ(game.state.map, "tower_lobby") << lastHeard();
  (void)talkTo("tower_reception_rivu");
  for (int guard = 0; guard < 5 && game.menus().current() != "towerentry"; ++guard) (void)press(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "towerentry") << lastHeard();
  game.menus().select(0);
  (void)press(Action::Confirm);
  for (int member = 0; member < 3; ++member) {
    ASSERT_EQ(game.menus().current(), "towerpick") << lastHeard();
    game.menus().select(member);
    (void)press(Action::Confirm);
  }
  game.menus().select(static_cast<std::int32_t>(game.state.party.size()));
  (void)press(Action::Confirm);
  settle();
  ASSERT_EQ(game.state.map, "tower_floor1") << lastHeard();
  for (const Zevuduz& member : game.state.party) EXPECT_EQ(member.level, 50);

  (void)talkTo("tower_fighter_1");
  while (game.outputQueue().waiting() && !game.battle.running) (void)press(Action::Confirm);
  ASSERT_TRUE(game.battle.running) << lastHeard();
  EXPECT_EQ(game.battle.opponents.size(), 3U);
  settle();
  leaveMenus();
  (void)talkTo(german() ? "Treppe hoch" : "Stairs up", true);
  for (int guard = 0; guard < 3 && game.state.map == "tower_floor1"; ++guard) (void)press(Action::Confirm);
  settle();
  EXPECT_EQ(game.state.map, "tower_floor2") << lastHeard();
  for (int floor = 2; floor <= 7; ++floor) {
    const Map& room = shippedWorld().maps.at("tower_floor" + std::to_string(floor));
    ASSERT_EQ(room.actors.size(), 1U);
    EXPECT_EQ(room.actors[0].role, "towerfighter");
    EXPECT_EQ(room.stairsDown, floor == 1 ? "tower_lobby" : "tower_floor" + std::to_string(floor - 1));
  }
}

// The tower's host keeps one title: the room list names him as his refusal on the stairs does.
TEST_P(GymJourney, TheTowerHostRefusesTheStairsUnderHisOwnTitle) {
  State state = game.state;
  state.map = "tower_lobby";
  game.restoreState(state);
  (void)game.takeOutputs();
  const std::string host = german() ? "Turmgastgeber Rivu" : "Tower Host Rivu";
  (void)press(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "room");
  const std::vector<std::string>& rows = game.menus().rows();
  EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const std::string& row) { return row.starts_with(host); }))
      << ::testing::PrintToString(rows);
  leaveMenus();
  const std::vector<std::string> said = talkTo(german() ? "Treppe hoch" : "Stairs up", true);
  EXPECT_EQ(game.state.map, "tower_lobby");
  const std::string refusal =
      host + (german() ? ": Bitte melde dich zuerst am Empfang an." : ": Please sign up at reception first.");
  EXPECT_TRUE(std::any_of(said.begin(), said.end(), [&](const std::string& line) {
    return line.find(refusal) != std::string::npos;
  })) << ::testing::PrintToString(said);
}

// North of Willowgrove's market, Park Keeper Rivu opens the catching contest: twenty Park Balls and a wild Bug
// Dizirud of the contest's population in the park.
TEST_P(GymJourney, RivusParkHoldsTheCatchingContest) {
  State state = game.state;
  state.map = "weiden_market";
  game.restoreState(state);
  (void)game.takeOutputs();
  stepInto(Action::Up, "weiden_park");
  ASSERT_EQ(game.state.map, "weiden_park") << lastHeard();
  (void)talkTo("park_keeper");
  ASSERT_EQ(game.menus().current(), "parkentry") << lastHeard();
  // The contest's wild Dizirud draws its nature and looks from an ordinary generator.
  MersenneRandom contestRandom(20261216);
  game.random = &contestRandom;
  game.menus().select(0);
  (void)press(Action::Confirm);
  for (int guard = 0; guard < 10 && !game.battle.running; ++guard) (void)press(Action::Confirm);
  ASSERT_TRUE(game.battle.running) << lastHeard();
  EXPECT_TRUE(game.battle.parkBallContest);
  EXPECT_EQ(game.state.inventory["park_ball"], 20);
  const std::int32_t caught = game.battle.opponents.at(0).species;
  EXPECT_TRUE(std::any_of(shippedWorld().contestMons.begin(), shippedWorld().contestMons.end(),
                          [caught](const auto& slot) { return slot.species == caught; }))
      << caught;
  game.random = &random;
}

INSTANTIATE_TEST_SUITE_P(Languages, GymJourney, ::testing::Values("en", "de"));

// The Tide Express keeps its timetable: by day the mate opens the station menu, at night she names the hours and
// the next crossing instead.
TEST(TideExpress, SailsByItsTimetable) {
  struct HourCase {
    std::int32_t hour;
    std::string heard;
    std::string menu;
  };
  const std::vector<HourCase> cases = {
      {5,
       "Ferry Mate Swantje: The Tide Express sails every hour from six in the morning until ten at night. The next "
       "crossing leaves at six.",
       ""},
      {12, "Ferry Mate Swantje: All aboard the Tide Express to Brisalia! The crossing is free for trainers.",
       "train:ferry_tangwik_brisalia"},
      {22,
       "Ferry Mate Swantje: The Tide Express sails every hour from six in the morning until ten at night. The next "
       "crossing leaves at six.",
       ""},
  };
  for (const HourCase& c : cases) {
    SCOPED_TRACE(c.hour);
    JourneyHighRandom random;
    test::KeptGame kept(
        shippedWorld(), random, [&c] { return c.hour; },
        [] {
          return CalendarDay{2024, 5, 13, 0};
        },
        [] { return std::int64_t{1700000000}; });
    test::PlayedGame& game = kept.played;
    game.localization.setLanguagePreference("en");
    game.newGame();
    State state = game.state;
    state.party = {createZevuduz(shippedWorld(), 9, 40, nullptr, 65535)};
    state.flags.insert("intro_rival:done");
    state.map = "tangwik_pier";
    game.restoreState(state);
    (void)game.takeOutputs();
    game.action(Action::Confirm);
    const std::vector<std::string>& rows = game.menus().rows();
    const auto mate = std::find_if(rows.begin(), rows.end(),
                                   [](const std::string& r) { return r.starts_with("Ferry Mate Swantje"); });
    ASSERT_NE(mate, rows.end());
    game.menus().select(static_cast<std::int32_t>(mate - rows.begin()));
    game.action(Action::Confirm);
    std::vector<std::string> heard;
    for (const GameOutput& output : game.takeOutputs()) heard.push_back(output.text);
    EXPECT_NE(std::find(heard.begin(), heard.end(), c.heard), heard.end()) << ::testing::PrintToString(heard);
    for (int guard = 0; guard < 5 && game.outputQueue().waiting(); ++guard) game.action(Action::Confirm);
    EXPECT_EQ(game.menus().current().starts_with("train:") ? game.menus().current() : "", c.menu);
    EXPECT_EQ(game.state.map, "tangwik_pier");
  }
}

// The Tide Express heard in both languages: at night the guidance key leads to the pier before it names the
// timetable; at noon the crossing arrives once, naming the landing, and the next Return is answered without
// repeating the arrival.
class TideExpressHeard : public ::testing::TestWithParam<std::string> {
 protected:
  struct Words {
    std::string pierWay;
    std::string timetable;
    std::string travelRow;
    std::string arrival;
    std::string landing;
  };

  Words words() const {
    if (GetParam() == "de") {
      return {
          "Nächster Abschnitt: 1 rechts bis zum Anleger des Tide Express. Anleger des Tide Express: Von dort geht es "
          "noch nicht weiter.",
          "Der Tide Express fährt stündlich von sechs Uhr morgens bis zehn Uhr abends.", "Fahrt zum",
          "Der Tide Express legt in Brisalia an.", "Anleger Brisalia"};
    }
    return {"Next section: 1 right to Tide Express Pier. Tide Express Pier: the route on from there is still blocked.",
            "The Tide Express sails every hour from six in the morning until ten at night.", "Travel to",
            "The Tide Express docks at Brisalia.", "Brisalia Landing"};
  }

  // A game at the given hour, standing in the room with a level 40 partner.
  static void standIn(PlayedGame& game, const std::string& language, const std::string& room) {
    game.localization.setLanguagePreference(language);
    game.newGame();
    State state = game.state;
    state.party = {createZevuduz(shippedWorld(), 9, 40, nullptr, 65535)};
    state.flags.insert("intro_rival:done");
    state.map = room;
    game.restoreState(state);
    (void)game.takeOutputs();
  }

  // The spoken texts, one a line; outputs without words (a cue alone) say nothing.
  static std::string joined(const std::vector<Heard>& heard) {
    std::string all;
    for (const Heard& line : heard) {
      if (!line.text.empty()) all += line.text + "\n";
    }
    return all;
  }
};

TEST_P(TideExpressHeard, AtNightTheGuidanceKeyLeadsToThePierBeforeTheTimetable) {
  JourneyHighRandom random;
  KeptGame kept(
      shippedWorld(), random, [] { return 23; },
      [] {
        return CalendarDay{2024, 5, 13, 0};
      },
      [] { return std::int64_t{1700000000}; });
  PlayedGame& game = kept.played;
  standIn(game, GetParam(), "tangwik");
  game.state.flags.insert("nav:brisalia");
  const std::string said = joined(pressAndHear(game, Action::Guidance));
  const std::size_t way = said.find(words().pierWay);
  const std::size_t timetable = said.find(words().timetable);
  EXPECT_NE(way, std::string::npos) << said;
  EXPECT_NE(timetable, std::string::npos) << said;
  EXPECT_LT(way, timetable) << said;
  EXPECT_EQ(game.state.map, "tangwik");
}

TEST_P(TideExpressHeard, TheCrossingArrivesOnceAndTheNextReturnIsAnswered) {
  JourneyHighRandom random;
  KeptGame kept(shippedWorld(), random);
  PlayedGame& game = kept.played;
  standIn(game, GetParam(), "tangwik_pier");
  game.action(Action::Confirm);
  chooseRowAndHear(game, GetParam() == "de" ? "Fährmaatin Swantje" : "Ferry Mate Swantje");
  ASSERT_TRUE(game.menus().current().starts_with("train:")) << game.menus().current();
  std::vector<Heard> heard;
  for (int press = 0; press < 6 && game.state.map != "brisalia_pier"; ++press) {
    if (press == 0) {
      heard = chooseRowAndHear(game, words().travelRow);
    } else {
      const std::vector<Heard> more = pressAndHear(game, Action::Confirm);
      heard.insert(heard.end(), more.begin(), more.end());
    }
  }
  ASSERT_EQ(game.state.map, "brisalia_pier");
  std::string said = joined(heard);
  // Returns until the arrival is heard, as a player presses them.
  for (int press = 0; press < 6 && said.find(words().arrival) == std::string::npos; ++press) {
    said += joined(pressAndHear(game, Action::Confirm));
  }
  const std::size_t arrival = said.find(words().arrival);
  ASSERT_NE(arrival, std::string::npos) << said;
  const std::string fromArrival = said.substr(arrival);
  EXPECT_NE(fromArrival.find(words().landing), std::string::npos) << "the room is named: " << fromArrival;
  EXPECT_EQ(said.find(words().arrival), said.rfind(words().arrival)) << said;
  // Nothing waits after the arrival: the next Return opens the room's list and says its first row, never the
  // arrival again.
  EXPECT_FALSE(game.outputQueue().waiting());
  const std::string next = joined(pressAndHear(game, Action::Confirm));
  EXPECT_FALSE(next.empty());
  EXPECT_EQ(next.find(words().arrival), std::string::npos) << next;
  EXPECT_EQ(game.menus().current(), "room") << next;
}

// At noon the route from a pier names the ferry and the route from a halt names the train, each as its line is one.
TEST_P(TideExpressHeard, TheRouteNamesEachLineByItsKind) {
  struct Case {
    const char* from;
    const char* to;
    const char* english;
    const char* german;
  };
  const Case cases[] = {
      {"tangwik_pier", "brisalia_pier", "By ferry: 1 path segment.", "Mit der Fähre: 1 Wegabschnitt."},
      {"brisalia_pier", "tangwik_pier", "By ferry: 1 path segment.", "Mit der Fähre: 1 Wegabschnitt."},
      {"morgenau_halt", "klang_station", "By train: 1 path segment.", "Mit dem Zug: 1 Wegabschnitt."},
  };
  for (const Case& c : cases) {
    JourneyHighRandom random;
    KeptGame kept(shippedWorld(), random);
    PlayedGame& game = kept.played;
    standIn(game, GetParam(), c.from);
    const std::string route = game.feature<WorldOperations>().routeGuidance(c.to);
    EXPECT_TRUE(route.starts_with(GetParam() == "de" ? c.german : c.english)) << c.from << ": " << route;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, TideExpressHeard, ::testing::Values("en", "de"));

// Gym Guide Bruno waits in town after town: whichever town the player first meets him in, his greeting does not
// presume an earlier meeting, in either language.
TEST(GymGuideBruno, GreetsWithoutPresumingAnEarlierMeeting) {
  std::vector<std::pair<std::string, std::string>> guides;
  for (const auto& [id, room] : shippedWorld().maps) {
    for (const Actor& actor : room.actors) {
      if (actor.id.starts_with("guide") && actor.name.render(shippedWorld().localization) == "Gym Guide Bruno")
        guides.emplace_back(room.id, actor.id);
    }
  }
  ASSERT_GE(guides.size(), 5U);
  for (const std::string language : {"en", "de"}) {
    for (const auto& [room, actor] : guides) {
      SCOPED_TRACE(language + " " + actor);
      JourneyHighRandom random;
      KeptGame kept(shippedWorld(), random);
      PlayedGame& game = kept.played;
      game.localization.setLanguagePreference(language);
      game.newGame();
      State state = game.state;
      state.party = {createZevuduz(shippedWorld(), 9, 40, nullptr, 65535)};
      state.flags.insert("intro_rival:done");
      state.map = room;
      game.restoreState(state);
      (void)game.takeOutputs();
      game.action(Action::Confirm);
      std::string said;
      for (const Heard& line : chooseRowAndHear(game, language == "de" ? "Arena" : "Gym Guide Bruno"))
        said += line.text;
      EXPECT_NE(said.find("Bruno"), std::string::npos) << said;
      for (const char* presumed : {"again", "Again", "nochmal", "wieder"}) {
        EXPECT_EQ(said.find(presumed), std::string::npos) << said;
      }
    }
  }
}

// The travel advice leads to the Gym leaders in the order of the trainer card's goals, each leader standing in the
// room the advice names, and each strongest partner above the one before.
TEST(GymJourneyOrder, TheAdviceFollowsTheTrainerCardsGoals) {
  std::vector<std::string> advised;
  std::int32_t previousAce = 0;
  for (const JourneyStep& step : shippedWorld().journey) {
    const auto goal = std::find_if(statusGoals().begin(), statusGoals().end(),
                                   [&step](const StatusGoal& candidate) { return candidate.trainer == step.trainer; });
    if (goal == statusGoals().end()) continue;
    advised.push_back(step.trainer);
    const Map& room = shippedWorld().maps.at(step.target);
    const auto leader = std::find_if(room.actors.begin(), room.actors.end(),
                                     [&step](const Actor& actor) { return actor.id == step.trainer; });
    ASSERT_NE(leader, room.actors.end()) << step.trainer << " is not in " << step.target;
    std::int32_t ace = 0;
    for (const Zevuduz& member : leader->team) ace = std::max(ace, member.level);
    EXPECT_GT(ace, previousAce) << step.trainer;
    previousAce = ace;
  }
  ASSERT_FALSE(advised.empty());
  ASSERT_LE(advised.size(), statusGoals().size());
  for (std::size_t n = 0; n < advised.size(); ++n) EXPECT_EQ(advised[n], statusGoals()[n].trainer) << n;
}

}  // namespace
}  // namespace yorl::test
