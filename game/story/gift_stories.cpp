// The caretakers who give a Zevuduz a new home: its story, care advice and taking it in, once.
#include <algorithm>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "core/localization.h"
#include "core/random.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/neighbour_rules.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/links/journal_links.h"
#include "game/links/party_links.h"
#include "game/links/zareruz_links.h"
#include "game/story/story_feature.h"

namespace yorl {

namespace {

// Runs the talk with a caretaker from the first words until the Zevuduz changes hands. Talking
// stores the caretaker's id in giftStoryActor, speaks the story and queues the gift menu, whose
// choices find the caretaker again through that id. Taking in leads through a second, confirming
// menu, where the "gift:" flag and the condition are checked once more, together with the space
// left. takeInGift sets that flag, which keeps the gift from being given again and turns later
// visits into the revisit line.
constexpr std::string_view kGiftMenu = "giftstory";
constexpr std::string_view kConfirmMenu = "giftstory_confirm";

// A caretaker's text under its key, in the player's language (English where the language has none).
std::string giftText(const Localization& localization, const std::string& key) { return localization.text(key, ""); }

// Lets the choice, help and back methods return false for menus that are not theirs, which is how
// StoryFeature learns that a call was not handled here.
bool isGiftMenu(const std::string& id) { return id == kGiftMenu || id == kConfirmMenu; }

}  // namespace

bool StoryFeature::giftStoryInteraction(const Actor& actor) {
  if (actor.role != "gift") return false;
  giftStoryActor = actor.id;
  links_.get<JournalRecords>().noteJournalActor(actor);
  const Localization& localization = tools_.localization;
  const GiftStory& story = tools_.database.giftStories.at(actor.id);
  // Once the gift has been given there is only the revisit line, and no menu follows.
  if (tools_.state.flags.contains("gift:" + actor.id)) {
    say(actor, giftText(localization, story.revisit), true);
    return true;
  }
  say(actor, giftText(localization, story.history), true);
  say(actor, giftText(localization, story.motivation), false);
  // Counts the lines spoken, so that escapeLeavesGiftWords covers each one: 2 as a rule, 3 when
  // the condition is not met and the caretaker's own dialogue is added.
  int lines = 2;
  if (!conditionHolds(tools_.database.zevuduzGifts.at(actor.id).condition)) {
    say(actor, actor.dialogue.render(localization), false);
    ++lines;
  }
  escapeLeavesGiftWords(lines);
  // Queued rather than called, so that the menu follows the spoken lines.
  tools_.queueStep([this] { openGiftStoryMenu(); });
  return true;
}

// Sets the answer for one waiting line and, once that is confirmed, sets it again for the next.
// With 3 lines it runs with 3, 2 and 1, and the last confirmation sets nothing more.
void StoryFeature::escapeLeavesGiftWords(int lines) {
  // Copied into the handler, which runs after this method has returned and needs the room the talk
  // began in.
  const std::string room = tools_.state.map;
  tools_.outputs.answerWaitingWith([this, lines, room](bool confirmed) {
    if (confirmed) {
      if (lines > 1) escapeLeavesGiftWords(lines - 1);
      return;
    }
    tools_.outputs.discardPending();
    tools_.outputs.endConversation();
    // If the player is in another room by now, the conversation still ends but no room list is
    // opened.
    if (tools_.state.map != room) return;
    // The room list closed when the caretaker was chosen: it opens afresh, on that row.
    const auto afresh = tools_.menus.backNavigationWhile(false);
    links_.get<WorldOperations>().showRoom();
  });
}

// giftStoryChoice and giftStoryHelp tell the rows apart by number alone, so a change of order here
// must be made there too.
std::vector<std::string> StoryFeature::giftStoryMenu(bool confirmation) const {
  if (confirmation) {
    return {tools_.localize("gift.not_yet", "Not yet"), tools_.localize("gift.confirm", "Yes, take in the Dizirud")};
  }
  return {tools_.localize("gift.repeat", "Repeat the conversation"), tools_.localize("gift.care", "Care advice"),
          tools_.localize("gift.adopt", "Take in the Dizirud")};
}

void StoryFeature::openGiftStoryMenu() { openGiftMenu(false); }

void StoryFeature::openGiftMenu(bool confirmation) {
  const std::string id(confirmation ? kConfirmMenu : kGiftMenu);
  // The rows are made again whenever the language changes while the menu is open.
  tools_.menus.releaseLanguageRenderer(giftRenderer_);
  // Each move between the two gift menus passes through here, so without the release above the
  // renderers would pile up.
  giftRenderer_ = tools_.menus.registerLanguageRenderer(id, [this] { refreshGiftStoryMenu(); }, {}, {});
  tools_.menus.activateLanguageRenderer(giftRenderer_);
  // The confirmation opens on "Not yet": its question comes first.
  if (confirmation) tools_.askToConfirm(tools_.localize("gift.adopt", "Take in the Dizirud"));
  tools_.openMenu(id, giftStoryMenu(confirmation), AudioEvent::MenuMove);
}

bool StoryFeature::refreshGiftStoryMenu() {
  // Leaves everything untouched while output still waits for the player.
  if (tools_.outputs.waiting()) return false;
  const std::string& id = tools_.menus.current();
  if (!isGiftMenu(id)) return false;
  tools_.menus.updateRows(giftStoryMenu(id == kConfirmMenu), {}, 1);
  // What was said in the old language is dropped; the focused row is announced in the new one.
  tools_.outputs.dropIf([](const GameOutput& output) { return output.waits; });
  tools_.menus.announceFocused(AudioEvent::MenuMove, "");
  return true;
}

bool StoryFeature::giftStoryChoice(const std::string& menuId, int row) {
  if (!isGiftMenu(menuId)) return false;
  std::string room;
  const Actor* caretaker = journalActor(giftStoryActor, &room);
  // The caretaker is looked up afresh for each choice. If they are gone, no longer have the gift
  // role or stand in another room, the talk ends with a hint and the room list.
  if (caretaker == nullptr || caretaker->role != "gift" || room != tools_.state.map) {
    tools_.present(tools_.localize("gift.visit_again", "Visit the caretaker again to continue your conversation."),
                   AudioEvent::MenuMove, false);
    links_.get<WorldOperations>().showRoom();
    return true;
  }
  const Localization& localization = tools_.localization;
  const GiftStory& story = tools_.database.giftStories.at(caretaker->id);
  const ZevuduzGift& gift = tools_.database.zevuduzGifts.at(caretaker->id);
  const bool given = tools_.state.flags.contains("gift:" + caretaker->id);
  if (menuId == kGiftMenu) {
    if (row == 0) {
      // Both texts go out as one line here, while the first meeting speaks them as two.
      say(*caretaker, giftText(localization, story.history) + " " + giftText(localization, story.motivation), false);
    } else if (row == 1) {
      say(*caretaker, giftText(localization, story.care), false);
    } else if (row == 2) {
      // The order decides the answer: a gift already given gets the revisit line even if its
      // condition no longer holds, and an unmet condition gets the caretaker's dialogue without
      // reaching the confirmation.
      if (given) {
        say(*caretaker, giftText(localization, story.revisit), false);
      } else if (conditionHolds(gift.condition)) {
        openGiftMenu(true);
      } else {
        say(*caretaker, caretaker->dialogue.render(localization), false);
      }
    }
    return true;
  }
  // From here on the confirmation is being answered. Flag and condition are tested again, so the
  // outcome rests on the state at this moment and not on the one when the menu opened.
  if (row == 0) {
    openGiftMenu(false);
  } else if (given) {
    say(*caretaker, giftText(localization, story.revisit), false);
    links_.get<WorldOperations>().showRoom();
  } else if (!conditionHolds(gift.condition)) {
    say(*caretaker, caretaker->dialogue.render(localization), false);
    openGiftMenu(false);
  } else if (tools_.state.party.size() >= kPartyLimit && tools_.state.storage.size() >= kStorageLimit) {
    // Nothing changes: the caretaker keeps the little one and the confirmation stays open.
    say(*caretaker,
        tools_.localize("gift.full",
                        "Your party and Boxes are full. I will keep looking after the little one. Come back when you "
                        "have made some room."),
        false);
  } else {
    // Reached only with the gift not yet given, its condition met and a free place in the party or
    // the storage. takeInGift checks none of this itself.
    takeInGift(*caretaker);
  }
  return true;
}

void StoryFeature::takeInGift(const Actor& caretaker) {
  State& state = tools_.state;
  const ZevuduzGift& gift = tools_.database.zevuduzGifts.at(caretaker.id);
  const GiftStory& story = tools_.database.giftStories.at(caretaker.id);
  const std::string instance = core_.reserveZevuduzInstanceId();
  Zevuduz zevuduz = createZevuduz(tools_.database, gift.species, gift.level, &tools_.random,
                                  static_cast<std::int32_t>(state.trainerId));
  zevuduz.instanceId = instance;
  links_.get<ZevuduzTexts>().stampObtainedZevuduz(zevuduz, "ball");
  // Name and cry are worked out now because the Zevuduz may be moved into the party below and must
  // not be read after that.
  const std::string name = localizedZevuduzName(tools_.localization, zevuduz, true);
  const std::string cry = cryCueKeyFor(zevuduz.species, isShiny(zevuduz));
  // Fixed before the Zevuduz is placed. With one member fewer than kPartyLimit it joins the party,
  // which is then full; testing the size again for the message would wrongly announce the Box.
  const bool toBox = state.party.size() >= kPartyLimit;
  links_.get<GlyphetLetters>().recordGlyphetCatch(zevuduz);
  state.caught.insert(zevuduz.species);
  if (toBox) {
    // The Box receives a fully restored copy, while the party gets the Zevuduz as it was created.
    state.storage.push_back(fullyRestoredZevuduz(tools_.database, zevuduz));
  } else {
    state.party.push_back(std::move(zevuduz));
  }
  state.flags.insert("gift:" + caretaker.id);
  tools_.menus.close();
  tools_.menus.clearRows();
  tools_.present(giftText(tools_.localization, story.farewell), AudioEvent::NPCInteract, true);
  tools_.present(toBox ? tools_.localize("gift.stored", "{zevuduz} was sent to your Box.", {{"zevuduz", name}})
                       : tools_.localize("gift.joined", "{zevuduz} joined your party.", {{"zevuduz", name}}),
                 AudioEvent::ZevuduzCaught, true);
  // Belongs to the message about the party or Box, the last one presented, and so must stay
  // directly behind it; the farewell has no cry.
  tools_.outputs.last().sounds = {cry};
  // Escape on the farewell goes on as Enter does: the Dizirud has joined, and the player hears so.
  tools_.outputs.answerWaitingWith([](bool) {});
  tools_.queueStep([this] { links_.get<WorldOperations>().showRoom(); });
}

bool StoryFeature::giftStoryHelp(int row) {
  const std::string& id = tools_.menus.current();
  if (!isGiftMenu(id)) return false;
  std::string said;
  if (id == kConfirmMenu) {
    said = row == 0 ? tools_.localize("gift.describe_not_yet", "Leave the Dizirud with its caretaker for now.")
                    : tools_.localize("gift.describe_confirm",
                                      "Take in this Dizirud. If your party already has six members, it will wait in "
                                      "your Box.");
  } else if (row != 0 && row != 1) {
    said = tools_.localize("gift.describe_adopt",
                           "Ask to take in the Dizirud. You will be asked to confirm before it joins you.");
  } else {
    // Help on the first two rows speaks the same texts as choosing them, but does not check that
    // the caretaker is still in the room.
    const GiftStory& story = tools_.database.giftStories.at(giftStoryActor);
    const Localization& localization = tools_.localization;
    said = row == 0 ? giftText(localization, story.history) + " " + giftText(localization, story.motivation)
                    : giftText(localization, story.care);
  }
  tools_.present(said, AudioEvent::MenuMove, false);
  return true;
}

bool StoryFeature::giftStoryBack() {
  const std::string& id = tools_.menus.current();
  if (!isGiftMenu(id)) return false;
  // Going back from the confirmation leads to the gift menu, and from there to the room list.
  if (id == kConfirmMenu) {
    openGiftMenu(false);
  } else {
    links_.get<WorldOperations>().showRoom();
  }
  return true;
}

}  // namespace yorl
