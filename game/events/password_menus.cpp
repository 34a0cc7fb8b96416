// The conversation with a password-show host: the greeting, the five menus, their choices, help and back.
#include <algorithm>
#include <cstdint>

#include "content/database.h"
#include "game/base/terms.h"
#include "game/events/events_feature.h"
#include "game/links/items_links.h"

namespace yorl {

namespace {

// Choice, help and back all test for this prefix and return false for other menus, which leaves
// those to be handled elsewhere.
constexpr std::string_view kShowPrefix = "raziz:";

bool isShowMenu(const std::string& menuId) {
  return menuId.size() >= kShowPrefix.size() && menuId.starts_with(kShowPrefix);
}

}  // namespace

// Returns true for every actor with this role, whether the show is open or not, and false for the
// rest. The host is stored first because the later menus, choices and help take it from the
// session instead of receiving the actor.
bool EventsFeature::razizInteraction(const Actor& actor) {
  if (actor.role != "raziz") return false;
  session_.host = actor.id;
  if (radioShowOpen(actor.id)) {
    tools_.present(
        tools_.localize("raziz.intro",
                        "{actor}: Today, the right password earns you one point. Listen to my password on the "
                        "Travel Radio, then come and see me. You have one attempt each day. Your points: "
                        "{points}.",
                        {{"actor", render(actor.name)}, {"points", std::to_string(radioShowPoints(actor.id))}}),
        AudioEvent::NPCInteract, true);
    // Queued behind the greeting rather than opened at once, so the greeting is presented before
    // the menu takes over. The step reads the session's host when it runs.
    tools_.queueStep([this] { razizMenu("root"); });
  } else {
    tools_.present(render(actor.name) + ": " + render(actor.dialogue), AudioEvent::NPCInteract, true);
  }
  return true;
}

// True when the show is open and the session's host stands on the player's current map with the
// right role. Both razizMenu and razizChoice ask this each time, so a menu left open does not keep
// working once the host is out of reach.
bool EventsFeature::hostReachable() const {
  if (!radioShowOpen(session_.host)) return false;
  const auto room = tools_.database.maps.find(tools_.state.map);
  if (room == tools_.database.maps.end()) return false;
  for (const Actor& actor : room->second.actors) {
    if (actor.id == session_.host && actor.role == "raziz") return true;
  }
  return false;
}

void EventsFeature::openRadioShowMenu(const std::string& menuId, std::vector<LocalizedText> rows) {
  // The closed list of menu ids this conversation may open. A new menu must be added here and also
  // get its branches in razizMenu, razizChoice, radioShowHelp and radioShowBack.
  static const std::set<std::string> kMenus{"raziz:root", "raziz:answers", "raziz:answerconfirm", "raziz:prizes",
                                            "raziz:prizeconfirm"};
  if (!kMenus.contains(menuId)) throw std::invalid_argument("Unsupported password-show menu");
  // An empty menu is treated as a programming error, so a caller whose rows depend on data has to
  // handle the empty case first, as the prize list does.
  if (rows.empty()) throw std::invalid_argument("Empty password-show menu");
  tools_.openLocalizedMenu(menuId, std::move(rows));
}

// Opens one of the five menus by its short name, after checking the host again. The confirmations
// describe what the session holds, so chosenAnswer, or prizeItem and prizeCost, must be set before
// they are asked for. If the host is out of reach, whatever was requested is replaced by closing
// the menu.
void EventsFeature::razizMenu(const std::string& kind) {
  if (!hostReachable()) {
    tools_.menus.close();
    tools_.menus.clearRows();
    say(tools_.localize("raziz.host_away", "The host cannot be reached for the password show right now."));
    return;
  }
  const RadioProgram& show = tools_.database.radio.at(session_.host);
  if (kind == "root") {
    openRadioShowMenu("raziz:root", {localizedText("raziz.menu.answer", "Answer today’s password", {}),
                                     localizedText("raziz.menu.redeem", "Exchange points for prizes", {}),
                                     localizedText("raziz.menu.rules", "Rules and points", {})});
  } else if (kind == "answerconfirm") {
    // The confirmation opens on waiting: its question, the answer it would give, comes first.
    if (const std::optional<RadioBroadcastOfDay> today = todaysRadioBroadcast(show)) {
      // The question is left out when today has no broadcast. The two rows still open, and
      // submitAnswer then refuses the answer without using the attempt.
      tools_.askToConfirm(
          tools_.localize("raziz.answer.question", "Answer {answer}",
                          {{"answer", radioShowWord(tools_.localization, session_.host, show.groups[today->broadcast],
                                                    static_cast<std::size_t>(session_.chosenAnswer))}}));
    }
    openRadioShowMenu("raziz:answerconfirm", {localizedText("raziz.menu.wait", "Do not answer yet", {}),
                                              localizedText("raziz.menu.submit", "Submit this answer", {})});
  } else if (kind == "prizeconfirm") {
    // The confirmation opens on keeping the points: its question, the prize and its price, comes first.
    tools_.askToConfirm(tools_.localization.countedText(
        "raziz.prize.question", "Exchange {count} point for {item}", "Exchange {count} points for {item}",
        static_cast<std::uint64_t>(std::max(session_.prizeCost, 0)),
        {{"item", localizedItemName(tools_.localization, session_.prizeItem)}}));
    openRadioShowMenu("raziz:prizeconfirm", {localizedText("raziz.menu.keep", "Keep your points", {}),
                                             localizedText("raziz.menu.collect", "Collect the selected prize", {})});
  } else if (kind == "answers") {
    const std::optional<RadioBroadcastOfDay> today = todaysRadioBroadcast(show);
    if (!today) {
      say(tools_.localize("raziz.no_show", "There is no broadcast for this date."));
      razizMenu("root");
      return;
    }
    const RadioWordGroup& broadcast = show.groups[today->broadcast];
    // The day, the token of the right word and the tokens of all three words are a snapshot of
    // what the player is offered. answerChoice and submitAnswer compare it with the current
    // broadcast, so an answer cannot be counted against a show that has changed since the list was
    // opened.
    session_.day = tools_.clock.todayText();
    session_.expected = radioAnswerToken(broadcast, today->word);
    std::vector<LocalizedText> rows;
    for (std::size_t word = 0; word < 3; ++word) {
      session_.answers[word] = radioAnswerToken(broadcast, word);
      // The row keeps its own copies of the host and the word group, because its text can be
      // produced after this function has returned.
      rows.push_back(LocalizedText([host = session_.host, broadcast, word](const Localization& localization) {
        return radioShowWord(localization, host, broadcast, word);
      }));
    }
    openRadioShowMenu("raziz:answers", std::move(rows));
  } else if (kind == "prizes") {
    std::vector<LocalizedText> rows;
    // Items unknown to the database get no row, which makes the list shorter than the prizes and
    // leads to the refusal below.
    for (const RadioPrize& prize : show.prizes) {
      if (!tools_.database.items.contains(prize.item)) continue;
      rows.push_back(localizedText("raziz.prize.label", "{item}, points required: {cost}",
                                   {{"item", LocalizedText([item = prize.item](const Localization& localization) {
                                       return localizedItemName(localization, item);
                                     })},
                                    {"cost", std::to_string(prize.points)}}));
    }
    // One missing item closes the whole list, because razizChoice uses the row as an index into
    // the prizes. With three prizes and the second left out, row 1 would show the third prize but
    // select the second. An empty list is caught here too, before openRadioShowMenu would throw.
    if (rows.empty() || rows.size() < show.prizes.size()) {
      say(tools_.localize("raziz.no_prizes", "No prizes are available today."));
      razizMenu("root");
      return;
    }
    openRadioShowMenu("raziz:prizes", std::move(rows));
  }
}

// Handles a chosen row in any of the show's menus. True means the menu belonged to the show, even
// if the row did nothing; false leaves the choice to others.
bool EventsFeature::razizChoice(const std::string& menuId, int row) {
  if (!isShowMenu(menuId)) return false;
  if (!hostReachable()) {
    // Asked for only its check: razizMenu finds the host out of reach as well, closes the menu and
    // says so.
    razizMenu("root");
    return true;
  }
  const RadioProgram& show = tools_.database.radio.at(session_.host);
  const std::int32_t points = radioShowPoints(session_.host);
  if (menuId == "raziz:root") {
    if (row == 0) {
      // The flags are sorted, so this finds the first one at or after the host's "heard" prefix.
      // The answers open when that flag is exactly the one for today.
      const auto heard = tools_.state.flags.lower_bound(radioShowKeyPrefix(session_.host, "heard"));
      const std::string heardToday = radioShowKeyPrefix(session_.host, "heard") + tools_.clock.todayText();
      // The refusals run from most to least final: already answered, card full, show not heard.
      // None of them uses the attempt, and a player with a full card is told to exchange points
      // before being sent to listen.
      if (radioShowAnsweredToday(session_.host)) {
        say(tools_.localize("raziz.used",
                            "Your answer for today or a later day has already been recorded. You have already taken "
                            "part today."));
      } else if (points >= show.maximumPoints) {
        say(tools_.localize("raziz.full",
                            "Your points card is full. Exchange some points for a prize first; you will keep today’s "
                            "attempt."));
      } else if (heard == tools_.state.flags.end() || *heard != heardToday) {
        say(tools_.localize("raziz.listen_first",
                            "Listen to today’s show on the Travel Radio first. You will keep today’s attempt."));
      } else {
        razizMenu("answers");
      }
    } else if (row == 1) {
      razizMenu("prizes");
    } else if (row == 2) {
      say(tools_.localize(
          "raziz.rules",
          "One confirmed answer per calendar day, even if it is wrong. A correct answer earns one point. You can hold "
          "up to {max} points; exchange them for a prize before collecting more. You can cancel before confirming. "
          "There is no time limit for listening or choosing. Choose again if the date changes; an earlier date does "
          "not grant another attempt. Your points: {points}.",
          {{"max", std::to_string(show.maximumPoints)}, {"points", std::to_string(points)}}));
    }
  } else if (menuId == "raziz:answers") {
    answerChoice(row);
  } else if (menuId == "raziz:answerconfirm") {
    // Row 0 is the harmless choice in both confirmations, and it comes first so that confirming
    // too quickly spends neither the attempt nor the points.
    if (row == 0) backToChosenRow("answers");
    if (row == 1) submitAnswer();
  } else if (menuId == "raziz:prizes") {
    if (row < 0 || static_cast<std::size_t>(row) >= show.prizes.size()) return true;
    // The item and price are remembered along with the row. collectPrize compares them with the
    // show's data, so the player pays the price that was read out or nothing.
    session_.chosenPrize = row;
    session_.prizeItem = show.prizes[static_cast<std::size_t>(row)].item;
    session_.prizeCost = show.prizes[static_cast<std::size_t>(row)].points;
    razizMenu("prizeconfirm");
  } else if (menuId == "raziz:prizeconfirm") {
    if (row == 0) backToChosenRow("prizes");
    if (row == 1) collectPrize();
  }
  return true;
}

// Checks the chosen word against the snapshot and moves on to the confirmation. Nothing is used up
// yet. The day is tested first because a new day makes the remembered tokens meaningless and
// deserves its own message.
void EventsFeature::answerChoice(int row) {
  if (tools_.clock.todayText() != session_.day) {
    say(tools_.localize("raziz.day_changed",
                        "The broadcast day has changed. Listen to the new show and choose again."));
    razizMenu("root");
    return;
  }
  if (row < 0 || row > 2) return;
  const RadioProgram& show = tools_.database.radio.at(session_.host);
  const std::optional<RadioBroadcastOfDay> today = todaysRadioBroadcast(show);
  const auto word = static_cast<std::size_t>(row);
  // Both tokens have to match: the first shows that the right answer is still the same, the second
  // that this row still stands for the word the player heard. Checking only the row would miss a
  // broadcast that kept its words but changed the right one.
  if (today && radioAnswerToken(show.groups[today->broadcast], today->word) == session_.expected &&
      radioAnswerToken(show.groups[today->broadcast], word) == session_.answers[word]) {
    session_.chosenAnswer = row;
    session_.chosen = session_.answers[word];
    razizMenu("answerconfirm");
    return;
  }
  say(tools_.localize("raziz.show_changed", "The broadcast has changed. Listen again and choose again."));
  razizMenu("root");
}

// Judges the confirmed answer. All conditions are tested again here, since time may have passed
// while the confirmation was open, and nothing is written until they have all held.
void EventsFeature::submitAnswer() {
  const std::string& host = session_.host;
  const RadioProgram& show = tools_.database.radio.at(host);
  const std::optional<RadioBroadcastOfDay> today = todaysRadioBroadcast(show);
  const std::string day = tools_.clock.todayText();
  const std::int32_t points = radioShowPoints(host);
  const bool validRow = session_.chosenAnswer >= 0 && session_.chosenAnswer <= 2;
  // The order of the terms matters. today comes first because later terms read through it, and
  // validRow comes before chosenAnswer is converted, since -1 would become a huge index. Requiring
  // points below the maximum means the attempt is not used when a right answer could not be
  // credited.
  const bool accepted = today && day == session_.day && !radioShowAnsweredToday(host) && validRow &&
                        radioAnswerToken(show.groups[today->broadcast], today->word) == session_.expected &&
                        radioAnswerToken(show.groups[today->broadcast],
                                         static_cast<std::size_t>(session_.chosenAnswer)) == session_.chosen &&
                        tools_.state.flags.contains(radioShowKeyPrefix(host, "heard") + day) &&
                        points < show.maximumPoints;
  if (!accepted) {
    say(tools_.localize("raziz.answer_unavailable",
                        "This answer cannot be submitted right now. Your daily attempt and points remain unchanged."));
    razizMenu("root");
    return;
  }
  // The day's attempt is used whatever the answer.
  auto flag = tools_.state.flags.lower_bound(radioShowKeyPrefix(host, "attempt"));
  // Sorted flags keep all the host's attempt flags side by side, so the loop can stop at the first
  // one without the prefix. erase returns the next flag, which keeps the iterator valid. Older
  // days are removed, and the insert below leaves one attempt flag per host.
  while (flag != tools_.state.flags.end() && flag->starts_with(radioShowKeyPrefix(host, "attempt"))) {
    flag = tools_.state.flags.erase(flag);
  }
  tools_.state.flags.insert(radioShowKeyPrefix(host, "attempt") + day);
  // The row equals the word's index because the answers were listed in the group's order, so row 2
  // is right when today's word is 2.
  if (static_cast<std::size_t>(session_.chosenAnswer) == today->word) {
    // Cannot exceed the maximum, because an accepted answer requires fewer points than that: with
    // a maximum of 10, the highest case is 9 becoming 10.
    setRadioShowPoints(host, points + 1);
    tools_.present(tools_.localize("raziz.correct", "Correct! You earned one point. Your points: {points}.",
                                   {{"points", std::to_string(radioShowPoints(host))}}),
                   AudioEvent::ItemPickup, true);
  } else {
    tools_.present(
        tools_.localize(
            "raziz.wrong",
            "Today’s password was {word}. Sorry, that was not the right answer. You have used "
            "today’s attempt; come back tomorrow.",
            {{"word", radioShowWord(tools_.localization, host, show.groups[today->broadcast], today->word)}}),
        AudioEvent::MenuCancel, true);
  }
  // Queued so that the result is presented before the main menu opens again.
  tools_.queueStep([this] { razizMenu("root"); });
}

// Exchanges points for the chosen prize. The offer, the points and the room in the bag are all
// checked before either the points or the bag is changed, so a refusal leaves both as they were.
void EventsFeature::collectPrize() {
  const std::string& host = session_.host;
  const RadioProgram& show = tools_.database.radio.at(host);
  if (session_.chosenPrize < 0 || static_cast<std::size_t>(session_.chosenPrize) >= show.prizes.size()) {
    say(tools_.localize("raziz.prize_again", "Please select a prize again."));
    razizMenu("root");
    return;
  }
  const RadioPrize& prize = show.prizes[static_cast<std::size_t>(session_.chosenPrize)];
  const std::int32_t points = radioShowPoints(host);
  auto& bag = tools_.state.inventory;
  const auto held = bag.find(prize.item);
  // An item the player does not hold yet has no entry in the bag and counts as 0, so the first one
  // collected is stored as 1.
  const std::int32_t have = held == bag.end() ? 0 : held->second;
  // The first and third comparisons catch an offer that differs from the one confirmed. A price of
  // 0 or less is refused because subtracting it would give the prize away or even add points: 5 -
  // (-2) = 7.
  if (prize.item != session_.prizeItem || prize.points <= 0 || prize.points != session_.prizeCost ||
      prize.points > show.maximumPoints || !tools_.database.items.contains(prize.item) || points < prize.points) {
    say(tools_.localize("raziz.prize_unavailable",
                        "This prize is unavailable or you do not have enough points. Please select the offer again."));
    return;
  }
  // Must come before the deduction, or a full bag would cost the points without giving the prize.
  if (links_.get<BagCapacity>().bagRoomFor(prize.item) < 1) {
    say(tools_.localize("raziz.bag_full", "There is no room in your Bag. You keep your points."));
    return;
  }
  // The points were shown to cover the price above, so this does not go below 0: 7 points and a
  // price of 5 leave 2.
  setRadioShowPoints(host, points - prize.points);
  bag[prize.item] = have + 1;
  tools_.present(tools_.localize("raziz.received", "Received {item}. Your points: {points}.",
                                 {{"item", localizedItemName(tools_.localization, prize.item)},
                                  {"points", std::to_string(radioShowPoints(host))}}),
                 AudioEvent::ItemPickup, true);
  // Returns to the prize list instead of the main menu, so several prizes can be collected one
  // after another.
  tools_.queueStep([this] { razizMenu("prizes"); });
}

// Explains the focused row of the show's menus and changes nothing. It returns true for every menu
// of the show, even when there is nothing to say, so that no other help answers for it.
bool EventsFeature::radioShowHelp() {
  const std::string& menuId = tools_.menus.current();
  if (!isShowMenu(menuId)) return false;
  const std::string& host = session_.host;
  if (!radioShowOpen(host)) {
    say(tools_.localize("raziz.unavailable", "The password show is not available right now."));
    return true;
  }
  const RadioProgram& show = tools_.database.radio.at(host);
  const std::int32_t points = radioShowPoints(host);
  const int focused = tools_.menus.selection();
  if (menuId == "raziz:prizes" || menuId == "raziz:prizeconfirm") {
    const bool list = menuId == "raziz:prizes";
    // In the list the focused row is the prize itself. In the confirmation the focus is on keeping
    // or collecting, so the prize has to come from the stored choice.
    const std::int32_t index = list ? focused : session_.chosenPrize;
    if (index < 0 || static_cast<std::size_t>(index) >= show.prizes.size()) return true;
    const RadioPrize& prize = show.prizes[static_cast<std::size_t>(index)];
    // An item missing from the database has no name to look up, so a general word stands in for
    // it.
    const std::string item = tools_.database.items.contains(prize.item)
                                 ? localizedItemName(tools_.localization, prize.item)
                                 : tools_.localize("raziz.prize.generic", "Prize");
    std::string text =
        tools_.localize("raziz.prize.description", "{item}. Points required: {cost}. Your points: {points}. ",
                        {{"item", item}, {"cost", std::to_string(prize.points)}, {"points", std::to_string(points)}});
    if (list) {
      text += tools_.localize("raziz.prize.preview", "Confirming opens the final question.");
    } else if (focused == 0) {
      text += tools_.localize("raziz.prize.cancel", "Keep your points and return to the prize list.");
    } else {
      text += tools_.localize("raziz.prize.confirm", "Confirming gives you the prize and deducts the points.");
    }
    say(text);
    return true;
  }
  if (menuId == "raziz:answers" || menuId == "raziz:answerconfirm") {
    const std::optional<RadioBroadcastOfDay> today = todaysRadioBroadcast(show);
    // The stored tokens belong to the day the list was opened, so they are not compared with
    // another day's show.
    if (!today || tools_.clock.todayText() != session_.day) {
      say(tools_.localize("raziz.choose_new", "The broadcast day has changed. Select the new show."));
      return true;
    }
    const bool list = menuId == "raziz:answers";
    const std::int32_t index = list ? focused : session_.chosenAnswer;
    if (index < 0 || index > 2) return true;
    const auto word = static_cast<std::size_t>(index);
    const RadioWordGroup& broadcast = show.groups[today->broadcast];
    // The list checks the token of the focused row, the confirmation that of the answer already
    // chosen. This is the same comparison answerChoice makes, so help does not describe a word
    // that choosing would then refuse.
    const std::string& remembered = list ? session_.answers[word] : session_.chosen;
    if (radioAnswerToken(broadcast, today->word) != session_.expected ||
        radioAnswerToken(broadcast, word) != remembered) {
      say(tools_.localize("raziz.show_changed", "The broadcast has changed. Listen again and choose again."));
      return true;
    }
    std::string text = tools_.localize("raziz.your_answer", "Your answer: {answer}. ",
                                       {{"answer", radioShowWord(tools_.localization, host, broadcast, word)}});
    if (list) {
      text += tools_.localize("raziz.answer.preview",
                              "Confirming opens the final question. Your daily attempt has not been used yet.");
    } else if (focused == 0) {
      text += tools_.localize("raziz.answer.cancel", "Return to the answers without taking part.");
    } else {
      text +=
          tools_.localize("raziz.answer.confirm", "Confirming uses today’s attempt. A correct answer earns one point.");
    }
    say(text);
    return true;
  }
  // Reached from the main menu, whose rows share this one explanation.
  say(tools_.localize("raziz.help",
                      "One confirmed answer each day. Describing or cancelling uses nothing. Your points: {points} out "
                      "of {max}.",
                      {{"points", std::to_string(points)}, {"max", std::to_string(show.maximumPoints)}}));
  return true;
}

// A confirmation declined goes back to its list on the answer or the prize that was chosen.
void EventsFeature::backToChosenRow(const std::string& kind) {
  // The stored row must be handed over before the list is opened. A negative value means nothing
  // was chosen, and the list then opens without a requested row.
  const int chosen = kind == "answers" ? session_.chosenAnswer : session_.chosenPrize;
  if (chosen >= 0) tools_.menus.focusNext(chosen);
  razizMenu(kind);
}

// Goes back one level: from a confirmation to its list, from a list to the main menu, and from
// there out of the conversation. The steps through razizMenu check the host again, so going back
// can also end the conversation. Neither points nor the attempt are touched on any of these ways.
bool EventsFeature::radioShowBack() {
  const std::string menuId = tools_.menus.current();
  if (!isShowMenu(menuId)) return false;
  if (menuId == "raziz:prizes" || menuId == "raziz:answers") {
    razizMenu("root");
  } else if (menuId == "raziz:prizeconfirm") {
    backToChosenRow("prizes");
  } else if (menuId == "raziz:answerconfirm") {
    backToChosenRow("answers");
  } else {
    tools_.menus.close();
    tools_.menus.clearRows();
    tools_.present(tools_.localize("raziz.back", "Back. You keep your points and daily attempt."),
                   AudioEvent::MenuCancel, true);
  }
  return true;
}

}  // namespace yorl
