// The caretakers who give a Zevuduz a new home: its story, care advice and taking it in, once.
#include <algorithm>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "game/feature_groups.h"
#include "game/game.h"
#include "game/journal/journal_feature.h"
#include "game/neighbour_rules.h"
#include "game/party/storage_box.h"
#include "game/story/story_feature.h"
#include "game/terms.h"
#include "game/zareruz/glyphet_letters.h"

namespace yorl {

namespace {

constexpr std::string_view kGiftMenu = "giftstory";
constexpr std::string_view kConfirmMenu = "giftstory_confirm";

// A caretaker's text under its key, in the player's language (English where the language has none).
std::string giftText(const Localization& localization, const std::string& key) { return localization.text(key, ""); }

bool isGiftMenu(const std::string& id) { return id == kGiftMenu || id == kConfirmMenu; }

}  // namespace

bool StoryFeature::giftStoryInteraction(const Actor& actor) {
  if (actor.role != "gift") return false;
  giftStoryActor = actor.id;
  game_.findFeature<JournalFeature>()->noteJournalActor(actor);
  const Localization& localization = game_.localization;
  const GiftStory& story = game_.database->giftStories.at(actor.id);
  if (game_.state.flags.contains("gift:" + actor.id)) {
    say(actor, giftText(localization, story.revisit), true);
    return true;
  }
  say(actor, giftText(localization, story.history), true);
  say(actor, giftText(localization, story.motivation), false);
  if (!conditionHolds(game_.database->zevuduzGifts.at(actor.id).condition)) {
    say(actor, actor.dialogue.render(localization), false);
  }
  game_.queueStep([this] { openGiftStoryMenu(); });
  return true;
}

std::vector<std::string> StoryFeature::giftStoryMenu(bool confirmation) const {
  if (confirmation) {
    return {game_.localize("gift.not_yet", "Not yet"), game_.localize("gift.confirm", "Yes, take in the Dizirud")};
  }
  return {game_.localize("gift.repeat", "Repeat the conversation"), game_.localize("gift.care", "Care advice"),
          game_.localize("gift.adopt", "Take in the Dizirud")};
}

void StoryFeature::openGiftStoryMenu() { openGiftMenu(false); }

void StoryFeature::openGiftMenu(bool confirmation) {
  const std::string id(confirmation ? kConfirmMenu : kGiftMenu);
  // The rows are made again whenever the language changes while the menu is open.
  game_.releaseMenuLanguageRenderer(giftRenderer_);
  giftRenderer_ = game_.registerMenuLanguageRenderer(id, [this] { refreshGiftStoryMenu(); }, {}, {});
  game_.activateMenuLanguageRenderer(giftRenderer_);
  game_.openMenu(id, giftStoryMenu(confirmation), AudioEvent::MenuMove);
}

bool StoryFeature::refreshGiftStoryMenu() {
  if (game_.outputQueue().waiting) return false;
  const std::string& id = game_.menus().menuId;
  if (!isGiftMenu(id)) return false;
  game_.menus().updateRows(giftStoryMenu(id == kConfirmMenu), {}, 1);
  // What was said in the old language is dropped; the focused row is announced in the new one.
  std::vector<GameOutput>& outputs = game_.outputQueue().outputs;
  outputs.erase(std::remove_if(outputs.begin(), outputs.end(), [](const GameOutput& output) { return output.waits; }),
                outputs.end());
  game_.focusedEntryText(AudioEvent::MenuMove, "");
  return true;
}

bool StoryFeature::giftStoryChoice(const std::string& menuId, int row) {
  if (!isGiftMenu(menuId)) return false;
  std::string room;
  const Actor* caretaker = journalActor(giftStoryActor, &room);
  if (caretaker == nullptr || caretaker->role != "gift" || room != game_.state.map) {
    game_.present(game_.localize("gift.visit_again", "Visit the caretaker again to continue your conversation."),
                  AudioEvent::MenuMove, false);
    game_.world().showRoom();
    return true;
  }
  const Localization& localization = game_.localization;
  const GiftStory& story = game_.database->giftStories.at(caretaker->id);
  const ZevuduzGift& gift = game_.database->zevuduzGifts.at(caretaker->id);
  const bool given = game_.state.flags.contains("gift:" + caretaker->id);
  if (menuId == kGiftMenu) {
    if (row == 0) {
      say(*caretaker, giftText(localization, story.history) + " " + giftText(localization, story.motivation), false);
    } else if (row == 1) {
      say(*caretaker, giftText(localization, story.care), false);
    } else if (row == 2) {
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
  if (row == 0) {
    openGiftMenu(false);
  } else if (given) {
    say(*caretaker, giftText(localization, story.revisit), false);
    game_.world().showRoom();
  } else if (!conditionHolds(gift.condition)) {
    say(*caretaker, caretaker->dialogue.render(localization), false);
    openGiftMenu(false);
  } else if (game_.state.party.size() >= kPartyLimit && game_.state.storage.size() >= kStorageLimit) {
    // Nothing changes: the caretaker keeps the little one and the confirmation stays open.
    say(*caretaker,
        game_.localize("gift.full",
                       "Your party and Boxes are full. I will keep looking after the little one. Come back when you "
                       "have made some room."),
        false);
  } else {
    takeInGift(*caretaker);
  }
  return true;
}

void StoryFeature::takeInGift(const Actor& caretaker) {
  State& state = game_.state;
  const ZevuduzGift& gift = game_.database->zevuduzGifts.at(caretaker.id);
  const GiftStory& story = game_.database->giftStories.at(caretaker.id);
  const std::string instance = game_.reserveZevuduzInstanceId();
  Zevuduz zevuduz = createZevuduz(*game_.database, gift.species, gift.level, game_.random,
                                  static_cast<std::int32_t>(state.trainerId));
  zevuduz.instanceId = instance;
  game_.stampObtainedZevuduz(zevuduz, "ball");
  const std::string name = localizedZevuduzName(game_.localization, zevuduz, true);
  const std::string cry = cryCueKeyFor(zevuduz.species, isShiny(zevuduz));
  const bool toBox = state.party.size() >= kPartyLimit;
  recordGlyphetCatch(game_, zevuduz);
  state.caught.insert(zevuduz.species);
  if (toBox) {
    state.storage.push_back(fullyRestoredZevuduz(*game_.database, zevuduz));
  } else {
    state.party.push_back(std::move(zevuduz));
  }
  state.flags.insert("gift:" + caretaker.id);
  game_.menus().menuId.clear();
  game_.menus().rows.clear();
  game_.present(giftText(game_.localization, story.farewell), AudioEvent::NPCInteract, true);
  game_.present(toBox ? game_.localize("gift.stored", "{zevuduz} was sent to your Box.", {{"zevuduz", name}})
                      : game_.localize("gift.joined", "{zevuduz} joined your party.", {{"zevuduz", name}}),
                AudioEvent::ZevuduzCaught, true);
  game_.outputQueue().outputs.back().sounds = {cry};
  game_.queueStep([this] { game_.world().showRoom(); });
}

bool StoryFeature::giftStoryHelp(int row) {
  const std::string& id = game_.menus().menuId;
  if (!isGiftMenu(id)) return false;
  std::string said;
  if (id == kConfirmMenu) {
    said = row == 0 ? game_.localize("gift.describe_not_yet", "Leave the Dizirud with its caretaker for now.")
                    : game_.localize("gift.describe_confirm",
                                     "Take in this Dizirud. If your party already has six members, it will wait in "
                                     "your Box.");
  } else if (row != 0 && row != 1) {
    said = game_.localize("gift.describe_adopt",
                          "Ask to take in the Dizirud. You will be asked to confirm before it joins you.");
  } else {
    const GiftStory& story = game_.database->giftStories.at(giftStoryActor);
    const Localization& localization = game_.localization;
    said = row == 0 ? giftText(localization, story.history) + " " + giftText(localization, story.motivation)
                    : giftText(localization, story.care);
  }
  game_.present(said, AudioEvent::MenuMove, false);
  return true;
}

bool StoryFeature::giftStoryBack() {
  const std::string& id = game_.menus().menuId;
  if (!isGiftMenu(id)) return false;
  if (id == kConfirmMenu) {
    openGiftMenu(false);
  } else {
    game_.world().showRoom();
  }
  return true;
}

}  // namespace yorl
