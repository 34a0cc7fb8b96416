// A small school in the town: quiz person Jonas, mentor Mira with two lessons and a gift, mentor Olga with one lesson
// and no gift, the card's reward items, and a quiz of three "battle_stats" questions (b0 to b2) and seventy "types"
// questions (t0 to t69), each with the answers "<id> a0" to "<id> a3" of which a0 is right. Some texts in German.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/database.h"
#include "game/base/feature_groups.h"
#include "game/base/output.h"
#include "game/game.h"
#include "game/game_test_support.h"
#include "game/learning/learning_feature.h"
#include "game/world/world_fixture.h"

namespace yorl::test {

class QuizTown : public SmallWorld {
 protected:
  QuizTown() {
    for (const auto& [id, name] : std::vector<std::pair<std::string, std::string>>{{"berry", "Berry"},
                                                                                   {"ball", "Zire Ball"},
                                                                                   {"potion", "Potion"},
                                                                                   {"goldberry", "Gold Berry"},
                                                                                   {"greatball", "Great Ball"},
                                                                                   {"rare_candy", "Rare Candy"},
                                                                                   {"scope_lens", "Scope Lens"}}) {
      database.items[id].identifier = id;
      messages["terms.item." + id] = name;
    }
    messages["descriptions.item.scope_lens"] = "Sharpens the aim.";
    for (const char* lesson : {"types", "status"}) {
      const std::string prefix = std::string("world.lessons.mira.") + lesson;
      database.lessons["mira"].push_back(LessonEntry{prefix + ".label", prefix + ".text"});
      messages[prefix + ".label"] = std::string("Lesson ") + lesson;
      messages[prefix + ".text"] = std::string("All about ") + lesson + ".";
    }
    database.lessons["olga"].push_back(LessonEntry{"world.lessons.olga.eggs.label", "world.lessons.olga.eggs.text"});
    messages["world.lessons.olga.eggs.label"] = "Lesson eggs";
    messages["world.lessons.olga.eggs.text"] = "All about eggs.";
    database.story["mira"] = StoryEntry{"", "", "scope_lens", 1, false};
    person("jonas", "quiz", "Jonas");
    person("mira", "mentor", "Mira");
    person("olga", "mentor", "Olga");
    for (int i = 0; i < 3; ++i) question("b" + std::to_string(i), "battle_stats");
    for (int i = 0; i < 70; ++i) question("t" + std::to_string(i), "types");

    messages["quiz.card"] = "Learning card and rewards";
    messages["quiz.next"] = "Another question";
    messages["lesson.gift"] = "Inspect and accept {item}";
    german["menu.position"] = "{entry}. {position} von {total}";
    german["quiz.card"] = "Lernkarte und Belohnungen";
    german["quiz.next"] = "Noch eine Frage";
    german["lesson.gift"] = "{item} ansehen und annehmen";
    german["terms.item.scope_lens"] = "Zielscope";
    database.localization = catalogLocalization(messages, german);
    game->localization = database.localization;
    game->feature<WorldOperations>().indexActors();
    game->state.inventory.clear();
    // Every draw answers its lower bound unless a test queues values.
    random.values.clear();
  }

  void person(const std::string& id, const std::string& role, const std::string& name) {
    Actor actor = character(id, role, name);
    actor.dialogue = LocalizedText(name + " says hello.");
    actor.afterDialogue = LocalizedText(name + " says thanks.");
    database.maps["town"].actors.push_back(actor);
  }

  void question(const std::string& id, const std::string& category) {
    QuizQuestion added;
    added.id = id;
    added.topic = LocalizedText("Topic");
    added.prompt = LocalizedText("Prompt " + id + "?");
    for (std::size_t answer = 0; answer < 4; ++answer) {
      added.answers[answer] = LocalizedText(id + " a" + std::to_string(answer));
    }
    added.correctAnswer = 0;
    added.explanation = LocalizedText("Because " + id + ".");
    added.category = category;
    database.quiz.push_back(std::move(added));
  }

  const Actor& actor(const std::string& id) const {
    for (const Actor& one : database.maps.at("town").actors) {
      if (one.id == id) return one;
    }
    throw std::out_of_range(id);
  }

  LearningFeature& learning() { return *game->findFeature<LearningFeature>(); }

  // Marks the first count "types" questions as answered right once.
  void solve(int count) {
    for (int i = 0; i < count; ++i) game->state.flags.insert("quiz:correct:t" + std::to_string(i));
  }

  // Talks to the person and runs what it queued; every text said, in order.
  std::vector<std::string> talk(const std::string& id) { return talkWith(actor(id)); }

  // The help of the focused row.
  std::string helpAt(int row) {
    game->takeOutputs();
    game->menus().select(row);
    game->menuEntryHelp();
    const std::vector<std::string> said = texts();
    return said.empty() ? std::string() : said.back();
  }

  // The open answer menu's question.
  const QuizQuestion& asked() const {
    return database.quiz.at(quizAnswerIndex(*game->database, game->menus().current()));
  }

  // The row of the open answer menu that shows the right answer.
  int rightRow() {
    const auto& order = learning().quizAnswerOrder;
    for (int row = 0; row < 4; ++row) {
      if (order[static_cast<std::size_t>(row)] == asked().correctAnswer) return row;
    }
    throw std::logic_error("no right row");
  }

  std::int32_t held(const std::string& item) const {
    const auto found = game->state.inventory.find(item);
    return found == game->state.inventory.end() ? 0 : found->second;
  }

  bool flagged(const std::string& flag) const { return game->state.flags.contains(flag); }

  Messages messages = worldMessages();
  Messages german;
};

}  // namespace yorl::test
