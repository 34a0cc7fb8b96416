// The ways to the confirmations the characters of the shipped world ask: the radio's password show, the park's
// contest, Greta and Otto, Hermit Alrik, Caretaker Agathe, Groomer Fee, Researcher Ravu, Trainer Davu, Photographer
// Selma and Assistant Timo.
#include "game/base/terms.h"
#include "game/confirmations/confirmation_openings.h"
#include "game/events/events_feature.h"

namespace yorl::test {

namespace {

// Radio Host Pia in Echoford's south lane, with today's show heard.
void atThePasswordShow(ConfirmationTrip& trip) {
  trip.at("klang_south");
  // The show has to be heard before the host is spoken to, because the state at the time of the
  // talk decides what she offers.
  trip.game.feature<EventsFeature>().hearRadioShow("klang_radio_host");
  (void)trip.heard();
  (void)trip.talk("klang_radio_host");
}

// Each opening plays the way from a fresh place to its confirmation and returns the result of the
// last step. The results of the steps before it are dropped.
std::vector<ConfirmationOpening> showsAndContests() {
  return {
      {"raziz:answerconfirm", 1, "an answer to the password show",
       [](ConfirmationTrip& trip) {
         atThePasswordShow(trip);
         (void)trip.pick(0);
         // Picks name rows by index from 0. This way takes the first row twice; the way to the
         // prize below leaves the host's menu by its second row.
         return trip.pick(0);
       }},
      {"raziz:prizeconfirm", 1, "a prize of the password show for points",
       [](ConfirmationTrip& trip) {
         // The points are held in the flag's own text, its last part being the number. It is set
         // before the talk, so the host's menu is already built with them.
         trip.game.state.flags.insert("raziz:klang_radio_host:points:5");
         atThePasswordShow(trip);
         (void)trip.pick(1);
         return trip.pick(0);
       }},
      {"parkentry", 0, "Park Keeper Rivu's catching contest",
       [](ConfirmationTrip& trip) {
         trip.at("weiden_park");
         return trip.talk("park_keeper");
       }},
      {"mirror_ranked", 0, "Trainer Davu's battle for experience",
       [](ConfirmationTrip& trip) {
         trip.at("zavuziz_trainerhaus");
         (void)trip.talk("zavuziz_mirror");
         return trip.pick(1);
       }},
  };
}

// Greta or Otto upstairs in the Echoford center, with a partner of five moves and three old machines.
void atTheMoveService(ConfirmationTrip& trip, const std::string& actor) {
  trip.at("klang_center_upper");
  // Replaces the whole party, so the partner is the only one to choose and the first row of a list
  // of partners is certain to be it.
  trip.game.state.party = {trip.own(1, 40, {"surf", "tackle", "cut", "fly", "growl"})};
  trip.game.state.inventory["tm04"] = 3;
  (void)trip.talk(actor);
}

std::vector<ConfirmationOpening> moveServices() {
  // Every confirmation of a service and of its machine exchange, at both of its characters.
  const auto exchange = [](const std::string& actor) {
    // The id is captured by copy. The parameter refers to a temporary string made from the
    // literal, which is gone by the time the opening is played.
    return [actor](ConfirmationTrip& trip) {
      atTheMoveService(trip, actor);
      (void)trip.pick(2);
      (void)trip.pick(0);
      // The row count is read after the two picks before it, from the menu they opened. Taking the
      // last row by count keeps the way right when the number of rows above it differs between the
      // two characters.
      return trip.pick(static_cast<std::int32_t>(trip.game.menus().rows().size()) - 1);
    };
  };
  return {
      {"move_service:remind:confirm:", 1, "Move Reminder Greta bringing a move back in place of a known one",
       [](ConfirmationTrip& trip) {
         atTheMoveService(trip, "klang_reminder");
         (void)trip.pick(0);
         (void)trip.pick(0);
         (void)trip.pick(0);
         // Bringing a move back takes four picks, one more than forgetting one, since the known
         // move that gives way must be chosen as well. Here it is the second row.
         return trip.pick(1);
       }},
      {"move_service:delete:confirm:", 1, "Move Deleter Otto making a partner forget a move",
       [](ConfirmationTrip& trip) {
         atTheMoveService(trip, "klang_deleter");
         (void)trip.pick(0);
         (void)trip.pick(0);
         return trip.pick(0);
       }},
      {"move_service:remind:exchangeconfirm:", 1, "Greta's old-machine exchange", exchange("klang_reminder")},
      {"move_service:delete:exchangeconfirm:", 1, "Otto's old-machine exchange", exchange("klang_deleter")},
      {"tutor:confirm|", 1, "Hermit Alrik's Seed Bomb lesson for a partner of three moves",
       [](ConfirmationTrip& trip) {
         trip.at("foxwood_hollow");
         trip.game.state.party = {trip.own(1, 20, {"tackle", "growl", "absorb"})};
         // The defeated leader, the shards and the partner's moves are all put in place before the
         // talk, so the hermit's menu is built from them.
         trip.game.state.defeated.insert("leader_zaza");
         trip.game.state.inventory["red_shard"] = 4;
         trip.game.state.inventory["green_shard"] = 4;
         (void)trip.talk("foxwood_hermit");
         (void)trip.pickStarting(localizedMoveName(trip.game.localization, "seed_bomb"));
         return trip.pick(0);
       }},
  };
}

std::vector<ConfirmationOpening> caretakersAndResearchers() {
  return {
      {"giftstory_confirm", 1, "Caretaker Agathe's Dizirud taken in",
       [](ConfirmationTrip& trip) {
         trip.at("klang_garden");
         (void)trip.talk("ent_caretaker_1");
         // The third row leads straight to the confirmation, with no menu in between.
         return trip.pick(2);
       }},
      {"care_confirm", 1, "Groomer Fee grooming the partner",
       [](ConfirmationTrip& trip) {
         trip.at("klang_garden");
         // The party is set so that the first row after the service is chosen is a known partner.
         trip.game.state.party = {trip.own(4, 20, {"scratch"})};
         (void)trip.talk("klang_groomer_fee");
         (void)trip.pick(0);
         return trip.pick(0);
       }},
      {"progress_reward_confirm", 1, "Researcher Ravu's reward for the Relic Ball report",
       [](ConfirmationTrip& trip) {
         trip.at("kj_rabenmarkt_workshop");
         // Both flags are needed together: one for the story, one for the site. They are inserted
         // before the talk, as the offered rows depend on them.
         trip.game.state.flags.insert({"story:kj_gs", "site:gsball"});
         (void)trip.talk("kj_gs");
         return trip.pick(1);
       }},
      {"memory_confirm", 1, "Photographer Selma's portrait of the partner",
       [](ConfirmationTrip& trip) {
         trip.at("klang_south");
         trip.game.state.party = {trip.own(4, 20, {"scratch"})};
         (void)trip.talk("klang_photographer");
         (void)trip.pick(0);
         (void)trip.pick(0);
         (void)trip.pick(0);
         // The fourth pick of a first row in a row. Adding a step to this talk would make the way
         // end one menu too early.
         return trip.pick(0);
       }},
      {"research_submit", 0, "Assistant Timo's evaluation with every sighting noted",
       [](ConfirmationTrip& trip) {
         trip.at("lab");
         // The journal entry and both sighting notes go in at once, so the evaluation is asked for
         // with its full set of notes.
         trip.game.state.flags.insert(
             {"journal:lab_aide_timo", "research:note:route1_station", "research:note:shore_station"});
         (void)trip.talk("lab_aide_timo");
         return trip.pick(1);
       }},
  };
}

}  // namespace

std::vector<ConfirmationOpening> characterConfirmations() {
  // The first group starts the list and the others are appended in a fixed order, so the openings
  // come in the same order on each call. A new group has to be added to the list below to be
  // included.
  std::vector<ConfirmationOpening> all = showsAndContests();
  for (auto group : {moveServices(), caretakersAndResearchers()}) {
    all.insert(all.end(), group.begin(), group.end());
  }
  return all;
}

}  // namespace yorl::test
