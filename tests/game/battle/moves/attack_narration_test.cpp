// The spoken account of attack results: the order of announcements, hit texts, cues, move sounds and vibration per
// kind of result, the effects after a hit (thaw, Sticky Barb, King's Rock, Life Orb) and the queries over results.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <variant>

#include "game/battle/battle_bench.h"
#include "game/battle/moves/attack_narration.h"
#include "game/links/party_links.h"

namespace yorl {
namespace {

using testing::BattleBench;
using testing::BattleBuilder;
using testing::ScriptedDraw;

// One narrated output as the tests compare it.
struct NarratedOutput {
  std::string text;
  std::vector<AudioEvent> cues;
  // Sound key of the move, such as "move.tackle". It is empty for an output that plays no move
  // sound, as with a miss or the hit text itself.
  std::string cueSound;
  // Controller vibration codes. The tests expect 1 for a normal hit and 2 for a critical hit on
  // the player's battler, and an empty list when the foe is the one hit.
  std::vector<std::int32_t> vibrations;

  // Compares all four fields, so a test that expects {} or "" also proves that no cue, sound or
  // vibration slipped in.
  bool operator==(const NarratedOutput&) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it for failed comparisons.
// It has to stay in the namespace of NarratedOutput, otherwise a mismatch loses this readable
// form. Cues are shown as their enum numbers.
void PrintTo(const NarratedOutput& output, std::ostream* stream) {
  *stream << "{\"" << output.text << "\" cues";
  for (const AudioEvent cue : output.cues) *stream << ' ' << static_cast<int>(cue);
  *stream << " sound \"" << output.cueSound << "\" vibration";
  for (const std::int32_t code : output.vibrations) *stream << ' ' << code;
  *stream << '}';
}

// A started wild battle (the player's Lefty against Righty) and the context of the player's Tackle.
struct NarrationBattle {
  BattleBench harness;
  // Lives as long as the battle and is handed to every narrate() call, so what one result leaves
  // in it, above all the announced flag, affects how the next result is told.
  AttackNarrationContext context;

  explicit NarrationBattle(const BattleBuilder& builder = BattleBuilder()) {
    // The item entries are filled in before the battle starts, because a builder may give one of
    // these items to a battler.
    for (const char* id : {"kings_rock", "sticky_barb", "life_orb"}) harness.database.items[id].identifier = id;
    test::Messages messages = testing::battleFlowMessages();
    messages["terms.item.occa_berry"] = "Occa Berry";
    messages["terms.item.sticky_barb"] = "Sticky Barb";
    harness.bench.setLocalization(test::catalogLocalization(messages));
    builder.start(harness);
    // Drops what the start of the battle said, so that the first narrate() returns the outputs of
    // the attack alone.
    harness.takeOutputs();
    context.userSide = true;
    context.targetSide = false;
    context.usedLine = "Your Lefty used Tackle! ";
    context.chosenMove = "tackle";
    // Must come after the start, since the active battlers are read here.
    recordHp();
  }

  Zevuduz& player() { return harness.flow().activeBattler(true); }
  Zevuduz& foe() { return harness.flow().activeBattler(false); }
  // Stores the HP from which the next hit is measured, the player's first and the foe's second. A
  // test calls it before it lowers the HP; calling it afterwards would make the loss disappear
  // from the account.
  void recordHp() { context.recordedHp = {player().hp, foe().hp}; }
  // Turns the context round for an attack by the foe. Both sides have to change together with the
  // move and its line; the recorded HP stays valid because it is kept for both battlers.
  void foeAttacks(const std::string& move, const std::string& usedLine) {
    context.userSide = false;
    context.targetSide = true;
    context.chosenMove = move;
    context.usedLine = usedLine;
  }

  // Tells one result and drains the output queue, so a second call returns just the new outputs.
  // The context is not reset between calls.
  std::vector<NarratedOutput> narrate(const AttackResult& result) {
    narrateAttack(harness.context(), harness.flow(), result, context);
    std::vector<NarratedOutput> said;
    for (const GameOutput& output : harness.takeOutputs()) {
      said.push_back({output.text, output.cues, output.cueSound, output.vibrations});
    }
    return said;
  }

  // The spoken HP loss of a battler that had `before` HP.
  std::string hpLine(bool side, std::int32_t before) {
    // Reads the battler's current HP as the end value, so the test must have changed the HP before
    // it asks for this line. The subject ends in a colon here, while the Life Orb tests pass a
    // whole sentence to the same text function.
    const Zevuduz& battler = side ? player() : foe();
    const std::string subject = side ? "Your " + battler.nickname : "The wild " + battler.nickname;
    return harness.context().links.get<ZevuduzTexts>().hpChangeText(battler, before, subject + ":");
  }
};

// A result of `move` that hit the target itself for `damage` HP.
AttackResult narrationHit(const std::string& move, std::int32_t damage) {
  // Builds the result alone and leaves the battlers untouched; a test that wants an HP line lowers
  // the HP itself. In these tests hitKind 0 stands for no hit, 1 for the target itself and 2 for
  // its substitute. A damage of 0 also leaves dealtDamage false.
  AttackResult result;
  result.move = move;
  result.announced = true;
  result.hitKind = 1;
  result.damage = damage;
  result.hpLost = damage;
  result.dealtDamage = damage > 0;
  return result;
}

NarratedOutput tackleAnnouncement() { return {"Your Lefty used Tackle! ", {AudioEvent::Attack}, "move.tackle", {}}; }

TEST(AttackNarration, AHitIsAnnouncedWithItsSoundThenToldWithTheHitCueAndTheHpChange) {
  NarrationBattle battle;
  const std::int32_t before = battle.foe().hp;
  // The narration tells the loss but does not subtract it, so the test plays the engine's part and
  // takes the 20 HP away first.
  battle.foe().hp -= 20;
  const std::vector<NarratedOutput> said = battle.narrate(narrationHit("tackle", 20));
  EXPECT_EQ(said, (std::vector<NarratedOutput>{tackleAnnouncement(),
                                               {battle.hpLine(false, before), {AudioEvent::Damage}, "", {}}}));
  // The flag is what keeps later hits of the same attack from repeating the used line.
  EXPECT_TRUE(battle.context.announced);
  // The last text outlives the draining of the queue that narrate() has already done.
  EXPECT_EQ(battle.harness.outputQueue().lastText(), said.back().text);
}

TEST(AttackNarration, TheBattleFlowTellsAnAttackThroughTheFullNarration) {
  NarrationBattle battle;
  BattleFeature& flow = battle.harness.flow();
  // The harness records results instead of telling them; a fresh flow tells them in full.
  BattleFeature fresh(battle.harness.context());
  // Replaces the recording callback with the one that a newly built BattleFeature installs, so
  // this test covers the wiring between flow and narration and not just narrateAttack().
  flow.narrateAttackResult = fresh.narrateAttackResult;
  const std::int32_t before = battle.foe().hp;
  // Scripted draws keep the attack repeatable. The exact damage is still left open: the expected
  // line is computed from the HP before and after.
  battle.harness.withDraws(testing::plainHit(90),
                           [&] { flow.resolveAttack(true, 0, false, AttackExecutionMode::Normal, true); });
  std::vector<NarratedOutput> said;
  for (const GameOutput& output : battle.harness.takeOutputs()) {
    said.push_back({output.text, output.cues, output.cueSound, output.vibrations});
  }
  // Stops the test if the attack took no HP, because the comparison below would then say nothing
  // about a told hit.
  ASSERT_LT(battle.foe().hp, before);
  EXPECT_EQ(said, (std::vector<NarratedOutput>{tackleAnnouncement(),
                                               {battle.hpLine(false, before), {AudioEvent::Damage}, "", {}}}));
}

TEST(AttackNarration, TheHitTextFollowsItsFixedOrder) {
  // Each case reshapes a plain 10-damage hit through a captureless lambda, which converts to the
  // plain function pointer held here. The text is that of the second output, after the
  // announcement.
  struct Case {
    const char* name;
    void (*shape)(AttackResult&);
    std::string text;
    AudioEvent cue;
  };
  // Together the first two rows fix the order: critical hit, engine messages and then
  // effectiveness in the first; the weakening item, effectiveness and then the new status in the
  // second. A critical hit also replaces the normal damage cue.
  const Case cases[] = {
      {"super-effective critical hit",
       [](AttackResult& r) {
         r.critical = true;
         r.effectiveness = 2.0;
         r.messages = singleBattleMessage("battle.effect.test", "Engine says. ");
       },
       "A critical hit! Engine says. It's super effective! ", AudioEvent::CriticalHit},
      {"weakened, not very effective, burned",
       [](AttackResult& r) {
         r.damageItem = "occa_berry";
         r.effectiveness = 0.5;
         r.inflictedStatus = 2;
       },
       "Occa Berry weakens the attack. It's not very effective... The wild Righty was burned. ", AudioEvent::Damage},
      {"effectiveness texts suppressed",
       [](AttackResult& r) {
         r.effectiveness = 4.0;
         r.noEffectivenessText = true;
       },
       "", AudioEvent::Damage},
      {"critical hit on a substitute, no one-hit KO",
       [](AttackResult& r) {
         // The one-hit KO flag is set although the substitute took the blow and the target still
         // stands, so its sentence must stay out while the critical hit is still told.
         r.hitKind = 2;
         r.critical = true;
         r.oneHitKo = true;
       },
       "A critical hit! ", AudioEvent::CriticalHit},
      {"explosion", [](AttackResult& r) { r.explosion = true; }, "Your Lefty loses all its HP in the explosion. ",
       AudioEvent::Damage},
  };
  for (const Case& c : cases) {
    // A new battle for each case, because the announced flag of a shared context would swallow the
    // announcement from the second case on.
    NarrationBattle battle;
    AttackResult result = narrationHit("tackle", 10);
    // With no HP lost, the text carries no HP sentence and holds just the parts the case asks for.
    // The damage stays at 10, so the cue is still played even where the text is empty.
    result.hpLost = 0;
    c.shape(result);
    const std::vector<NarratedOutput> said = battle.narrate(result);
    // Guards the indexing below; with fewer outputs, said[1] would be out of range.
    ASSERT_EQ(said.size(), 2U) << c.name;
    EXPECT_EQ(said[0], tackleAnnouncement()) << c.name;
    EXPECT_EQ(said[1].text, c.text) << c.name;
    EXPECT_EQ(said[1].cues, std::vector<AudioEvent>{c.cue}) << c.name;
  }
}

TEST(AttackNarration, AOneHitKnockOutNeedsTheTargetItselfDown) {
  NarrationBattle battle;
  const std::int32_t before = battle.foe().hp;
  // The counterpart of the substitute case above: here the target itself was hit and is at 0 HP,
  // so the knock-out sentence comes before the HP line.
  battle.foe().hp = 0;
  AttackResult result = narrationHit("tackle", before);
  result.oneHitKo = true;
  const std::vector<NarratedOutput> said = battle.narrate(result);
  ASSERT_EQ(said.size(), 2U);
  EXPECT_EQ(said[1].text, "It's a one-hit KO! " + battle.hpLine(false, before));
}

TEST(AttackNarration, AMissIsOneOutputWithTheUsedLineAndNoMoveSound) {
  NarrationBattle battle;
  AttackResult result = narrationHit("tackle", 0);
  result.hitKind = 0;
  // Together with hitKind 0 this makes the result a miss. The test of an attack that ends the
  // battle also uses hitKind 0 but leaves landed alone, and no miss is told there.
  result.landed = false;
  result.noMoveCue = true;
  result.messages = singleBattleMessage("battle.effect.test", "Engine says. ");
  // Used line, miss and engine messages are joined in that order into one output. Its cue is the
  // miss cue in place of the attack cue, and the sound key stays empty.
  EXPECT_EQ(battle.narrate(result),
            (std::vector<NarratedOutput>{
                {"Your Lefty used Tackle! The attack missed! Engine says. ", {AudioEvent::AttackMiss}, "", {}}}));
  EXPECT_TRUE(battle.context.announced);
}

TEST(AttackNarration, NoEffectAtAllSpeaksEvenWithoutEffectivenessTextsAndPlaysNoMoveSound) {
  NarrationBattle battle;
  AttackResult result = narrationHit("tackle", 0);
  result.hpLost = 0;
  result.effectiveness = 0.0;
  // This flag silences "super effective" and "not very effective", as the case with 4.0 above
  // shows, but an effectiveness of 0.0 is still spoken. Otherwise the player would hear the used
  // line and nothing after it.
  result.noEffectivenessText = true;
  const std::vector<NarratedOutput> said = battle.narrate(result);
  EXPECT_EQ(said, (std::vector<NarratedOutput>{{"Your Lefty used Tackle! ", {}, "", {}},
                                               {"It has no effect. ", {}, "", {}}}));
}

TEST(AttackNarration, ThePlayersBattlerBeingHitVibratesTheController) {
  struct Case {
    bool critical;
    AudioEvent cue;
    std::int32_t vibration;
  };
  // The two rows differ in the critical flag alone, which changes the cue, the opening words and
  // the vibration code from 1 to 2.
  for (const Case& c : {Case{false, AudioEvent::Damage, 1}, Case{true, AudioEvent::CriticalHit, 2}}) {
    NarrationBattle battle;
    battle.foeAttacks("swift", "The wild Righty used Swift! ");
    const std::int32_t before = battle.player().hp;
    battle.player().hp -= 7;
    AttackResult result = narrationHit("swift", 7);
    result.critical = c.critical;
    const std::vector<NarratedOutput> said = battle.narrate(result);
    const std::string critical = c.critical ? "A critical hit! " : "";
    EXPECT_EQ(said,
              (std::vector<NarratedOutput>{{"The wild Righty used Swift! ", {AudioEvent::Attack}, "move.swift", {}},
                                           {critical + battle.hpLine(true, before), {c.cue}, "", {c.vibration}}}));
    // The battler is named once in its line.
    EXPECT_EQ(said.back().text, critical + "Your Lefty: Lost 7 HP. HP: 105 out of 112.");
  }
}

TEST(AttackNarration, AMultiHitAttackIsAnnouncedOnce) {
  NarrationBattle battle;
  const std::int32_t start = battle.foe().hp;
  battle.foe().hp -= 5;
  battle.narrate(narrationHit("tackle", 5));
  // Moves the starting point between the hits. The second line then counts from start - 5 to start
  // - 11, a loss of 6; without this call it would count from the full HP.
  battle.recordHp();
  battle.foe().hp -= 6;
  const std::vector<NarratedOutput> second = battle.narrate(narrationHit("tackle", 6));
  // One output and no used line: the context still carries the announced flag from the first hit.
  EXPECT_EQ(second, (std::vector<NarratedOutput>{{battle.hpLine(false, start - 5), {AudioEvent::Damage}, "", {}}}));
}

TEST(AttackNarration, CalledAndChangedMovesAreToldBeforeTheHit) {
  NarrationBattle battle;
  battle.context.chosenMove = "metronome";
  battle.context.usedLine = "Your Lefty used Metronome! ";
  AttackResult result = narrationHit("ember", 0);
  result.hpLost = 0;
  // Entries of kind 0 are moves being used, entries of kind 1 a move turning into another.
  // Metronome is both the chosen move and the first entry, yet it is announced once.
  result.moveChanges = {{0, "metronome", ""}, {0, "ember", ""}, {1, "ember", "swift"}};
  const std::vector<NarratedOutput> said = battle.narrate(result);
  // Three outputs and no fourth for the hit: with no damage, no HP lost and no text it has nothing
  // to tell.
  ASSERT_EQ(said.size(), 3U);
  EXPECT_EQ(said[0], (NarratedOutput{"Your Lefty used Metronome! ", {AudioEvent::Attack}, "move.metronome", {}}));
  EXPECT_EQ(said[1], (NarratedOutput{"Your Lefty used Ember! ", {AudioEvent::FireAttack}, "move.ember", {}}));
  // A changed move is a plain statement without cue or sound, unlike the called move before it.
  EXPECT_EQ(said[2], (NarratedOutput{"Ember became Swift.", {}, "", {}}));

  // The name of the new move has to be looked up, so an identifier without an entry raises an
  // error and is not read out raw.
  AttackResult unknown = narrationHit("tackle", 0);
  unknown.moveChanges = {{1, "tackle", "no_such_move"}};
  EXPECT_THROW(battle.narrate(unknown), std::out_of_range);
}

TEST(AttackNarration, AChargeTurnSpeaksItsMessagesWithTheAnnouncement) {
  NarrationBattle battle;
  battle.context.chosenMove = "solarbeam";
  battle.context.usedLine = "Your Lefty used SolarBeam! ";
  AttackResult result;
  result.move = "solarbeam";
  // Marks a result that reaches the narration before the attack itself was announced. The messages
  // then take the place of the used line, while the cue and sound of the move still play.
  result.announced = false;
  result.multiTurnStep = true;
  result.messages = singleBattleMessage("battle.effect.test", "Lefty absorbs light. ");
  // The announcement of a charging turn has no "used" line of its own.
  EXPECT_EQ(battle.narrate(result),
            (std::vector<NarratedOutput>{{"Lefty absorbs light. ", {AudioEvent::GrassAttack}, "move.solarbeam", {}}}));

  // The same unannounced result for a move that does not charge. The context still names
  // solarbeam, so it is the move in the result that is checked.
  AttackResult broken = result;
  broken.move = "tackle";
  EXPECT_THROW(
      {
        try {
          // The inner try checks the wording and throws again for EXPECT_THROW. The wording
          // matters because std::out_of_range, for one, is also a std::logic_error and would
          // satisfy the outer check by itself.
          battle.narrate(broken);
        } catch (const std::logic_error& error) {
          EXPECT_STREQ(error.what(), "Unannounced result without charge family");
          throw;
        }
      },
      std::logic_error);
}

TEST(AttackNarration, ABlockedMoveSaysWhyAndAForcedSwitchSaysNothing) {
  NarrationBattle battle;
  AttackResult blocked = earlyAttackResult(EarlyAttackEnd::SelectionBlock, "tackle", LocalizedText("Taunt"));
  // The reason stands alone: no used line, cue or sound, since the move was never carried out.
  EXPECT_EQ(battle.narrate(blocked), (std::vector<NarratedOutput>{{"Taunt prevents this move. ", {}, "", {}}}));
  AttackResult roar = narrationHit("tackle", 0);
  // This one flag silences a result that would otherwise count as a hit.
  roar.forcedSwitch = true;
  EXPECT_TRUE(battle.narrate(roar).empty());
}

TEST(AttackNarration, AnAttackThatEndsTheBattleAppendsItsMessagesToTheAnnouncement) {
  NarrationBattle battle;
  AttackResult result = narrationHit("tackle", 0);
  result.hitKind = 0;
  // Any hit text is left out once the battle is over: there is one output, and despite hitKind 0
  // it says nothing of a miss. The attack cue and move sound stay.
  result.battleEnd = 1;
  result.messages = singleBattleMessage("battle.effect.test", "Gone. ");
  EXPECT_EQ(battle.narrate(result),
            (std::vector<NarratedOutput>{{"Your Lefty used Tackle! Gone. ", {AudioEvent::Attack}, "move.tackle", {}}}));
  EXPECT_EQ(battle.harness.outputQueue().lastText(), "Your Lefty used Tackle! Gone. ");
}

TEST(AttackNarrationAfterHit, AFireHitThawsAFrozenTargetOnlyWhileItStands) {
  for (const bool stands : {true, false}) {
    NarrationBattle battle;
    // Status 5 is frozen, as the status lines tested further down show.
    battle.foe().status = 5;
    const std::int32_t before = battle.foe().hp;
    battle.foe().hp = stands ? before - 10 : 0;
    AttackResult result = narrationHit("ember", before - battle.foe().hp);
    result.thawsTarget = true;
    const std::vector<NarratedOutput> said = battle.narrate(result);
    // The narration changes the battler here and does not just speak: it clears the status of a
    // standing target. A target at 0 HP keeps its status and gets no thaw sentence.
    EXPECT_EQ(battle.foe().status, stands ? 0 : 5);
    EXPECT_EQ(said.back().text == "The wild Righty thawed out!", stands);
  }
}

TEST(AttackNarrationAfterHit, KingsRockDrawsEvenWhenTheFlinchCannotHappen) {
  struct Case {
    std::int32_t draw;
    bool targetStands;
    bool flinched;
  };
  // A draw from 0 to 99 makes the target flinch below 10: 9 does, 10 does not. The last row draws
  // 0, which would be enough, but the target is down and its flag stays unset.
  for (const Case& c : {Case{9, true, true}, Case{10, true, false}, Case{0, false, false}}) {
    BattleBuilder builder;
    builder.playerItem = "kings_rock";
    NarrationBattle battle(builder);
    if (!c.targetStands) battle.foe().hp = 0;
    // The draw is scripted for the fallen target too. Skipping it there would shift every later
    // random number of the battle.
    battle.harness.withDraws({{0, 99, c.draw}}, [&] { battle.narrate(narrationHit("tackle", 10)); });
    EXPECT_EQ(battle.foe().flinched, c.flinched) << c.draw;
  }
}

TEST(AttackNarrationAfterHit, AStickyBarbLatchesOnToAnAttackerWithoutAnItem) {
  BattleBuilder builder;
  builder.foeItem = "sticky_barb";
  NarrationBattle battle(builder);
  battle.foe().hp -= 10;
  const std::vector<NarratedOutput> said = battle.narrate(narrationHit("tackle", 10));
  // The barb is moved, not copied: the attacker now holds it and the foe's hand is empty. This
  // happens during the narration.
  EXPECT_EQ(activeItemView(battle.player()), "sticky_barb");
  EXPECT_EQ(activeItemView(battle.foe()), "");
  EXPECT_EQ(said.back().text, "Sticky Barb latches on to your Lefty.");
  // German "sich heften an" takes the accusative.
  BattleBuilder german;
  german.foeItem = "sticky_barb";
  NarrationBattle heard(german);
  // The language is changed after the battle has started, so the sentence has to be built from the
  // texts in force when the attack is told.
  heard.harness.bench.setLocalization(testing::shippedGerman());
  heard.foe().hp -= 10;
  EXPECT_EQ(heard.narrate(narrationHit("tackle", 10)).back().text, "Klettdorn heftet sich an deinen Lefty.");

  // A move without contact leaves the barb where it is.
  BattleBuilder swift;
  swift.foeItem = "sticky_barb";
  NarrationBattle distant(swift);
  // The chosen move and the result must both name Swift for this to be an attack with Swift
  // throughout.
  distant.context.chosenMove = "swift";
  distant.foe().hp -= 10;
  distant.narrate(narrationHit("swift", 10));
  EXPECT_EQ(activeItemView(distant.foe()), "sticky_barb");
}

TEST(AttackNarrationAfterHit, AUTurnHitCostsTheLifeOrbHolderATenth) {
  BattleBuilder builder;
  builder.playerItem = "life_orb";
  NarrationBattle battle(builder);
  const std::int32_t maxHp = battle.harness.flow().battlerMaxHp(battle.player());
  const std::int32_t before = battle.player().hp;
  battle.foe().hp -= 10;
  AttackResult result = narrationHit("tackle", 10);
  // Asks for the Life Orb cost within this narration. The same result is told again below with
  // another switch kind, so the difference in HP comes from this field.
  result.switchKind = gen4::AttackSwitchKind::UTurn;
  const std::vector<NarratedOutput> said = battle.narrate(result);
  // Integer division rounds the tenth down: a maximum of 112 HP would cost 11.
  EXPECT_EQ(battle.player().hp, before - maxHp / 10);
  // The loss has its own output after the hit, with the damage cue but no vibration, although it
  // is the player's battler that loses HP.
  EXPECT_EQ(said.back(), (NarratedOutput{battle.harness.context().links.get<ZevuduzTexts>().hpChangeText(
                                             battle.player(), before, "Your Lefty loses HP because of its Life Orb."),
                                         {AudioEvent::Damage},
                                         "",
                                         {}}));
  // Baton Pass asks for nothing after the hit.
  result.switchKind = gen4::AttackSwitchKind::BatonPass;
  battle.narrate(result);
  // Same value as after U-turn, so the second narration took no further tenth.
  EXPECT_EQ(battle.player().hp, before - maxHp / 10);
}

TEST(LifeOrbNarration, NothingForNoRecoilAndNeverBelowZero) {
  NarrationBattle battle;
  // A recoil of 0 means no cost, and the empty queue shows that not even a bare cue is sent.
  narrateLifeOrb(battle.harness.context(), battle.harness.flow(), true, 0);
  EXPECT_TRUE(battle.harness.takeOutputs().empty());
  battle.player().hp = 3;
  // Unlike the text of a hit, this function takes the HP away itself. A recoil of 15 against 3 HP
  // stops at 0, and the line then tells the change from 3 to 0.
  narrateLifeOrb(battle.harness.context(), battle.harness.flow(), true, 15);
  EXPECT_EQ(battle.player().hp, 0);
  const std::vector<GameOutput> said = battle.harness.takeOutputs();
  ASSERT_EQ(said.size(), 1U);
  EXPECT_EQ(said[0].text, battle.harness.context().links.get<ZevuduzTexts>().hpChangeText(
                              battle.player(), 3, "Your Lefty loses HP because of its Life Orb."));
  EXPECT_EQ(said[0].cues, std::vector<AudioEvent>{AudioEvent::Damage});
}

TEST(LifeOrbNarration, TheRecoilNeedsADamagingMoveThatHitTheTarget) {
  BattleBuilder builder;
  builder.playerItem = "life_orb";
  NarrationBattle battle(builder);
  BattleBench& game = battle.harness;
  const std::int32_t tenth = battle.harness.flow().battlerMaxHp(battle.player()) / 10;
  // Both flags must be true for a recoil: the next two calls clear one at a time and get 0. The
  // last call keeps both but asks for the side without a Life Orb.
  EXPECT_EQ(lifeOrbRecoilAfter(game.context(), battle.harness.flow(), true, true, true), tenth);
  EXPECT_EQ(lifeOrbRecoilAfter(game.context(), battle.harness.flow(), true, false, true), 0);
  EXPECT_EQ(lifeOrbRecoilAfter(game.context(), battle.harness.flow(), true, true, false), 0);
  EXPECT_EQ(lifeOrbRecoilAfter(game.context(), battle.harness.flow(), false, true, true), 0) << "the foe holds none";
}

TEST(AttackQueries, HitsAndTotalsOverTheResults) {
  // An execution without results is valid input and yields zeros, not an error.
  AttackExecution record;
  EXPECT_EQ(attackHitCount(record), 0);
  EXPECT_FALSE(attackHitTarget(record));
  EXPECT_EQ(attackHpLostTotal(record), 0);
  EXPECT_EQ(attackDamageTotal(record), 0);
  // Damage to a substitute counts as a hit and towards the damage total, but it costs the target
  // no HP and does not count as hitting the target.
  AttackResult substitute = narrationHit("tackle", 12);
  substitute.hitKind = 2;
  substitute.hpLost = 0;
  AttackResult missed = narrationHit("tackle", 0);
  missed.hitKind = 0;
  record.results = {substitute, missed};
  EXPECT_EQ(attackHitCount(record), 1);
  EXPECT_FALSE(attackHitTarget(record));
  record.results.push_back(narrationHit("tackle", 30));
  EXPECT_EQ(attackHitCount(record), 2);
  EXPECT_TRUE(attackHitTarget(record));
  EXPECT_EQ(attackHpLostTotal(record), 30);
  // The substitute's 12 plus the target's 30; the HP total above leaves the 12 out.
  EXPECT_EQ(attackDamageTotal(record), 42);

  // Pushes both totals past the 32-bit limit: 42 and 30 were reached already, so adding the
  // largest value overflows each. The sums must raise an error and not wrap to a negative number.
  record.results.push_back(narrationHit("tackle", std::numeric_limits<std::int32_t>::max()));
  try {
    attackDamageTotal(record);
    // Reached when nothing was thrown; FAIL() then ends the test here.
    FAIL();
  } catch (const std::overflow_error& error) {
    EXPECT_STREQ(error.what(), "Attack total overflow");
  }
  EXPECT_THROW(attackHpLostTotal(record), std::overflow_error);
}

TEST(AttackQueries, TheStatusJustInflictedHasOneLinePerStatus) {
  const std::pair<std::int32_t, const char*> cases[] = {{1, "battle.effect.poisoned"},
                                                        {2, "battle.effect.burned"},
                                                        {3, "battle.effect.paralyzed"},
                                                        {4, "battle.effect.asleep"},
                                                        {5, "battle.effect.frozen"}};
  for (const auto& [status, key] : cases) {
    const BattleMessages messages = statusInflictedMessage(status);
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].key, key);
    // The line refers to the target by its role and not by a finished name, so the name can be
    // filled in when the message is spoken.
    EXPECT_EQ(std::get<BattleRoleReference>(messages[0].parameters.at("targetSubject")),
              (BattleRoleReference{1, 0, true}));
  }
  // Status 0 means nothing was inflicted and gives an empty list, whereas a number past the five
  // known ones is an error.
  EXPECT_TRUE(statusInflictedMessage(0).empty());
  EXPECT_THROW(statusInflictedMessage(6), std::invalid_argument);
}

}  // namespace
}  // namespace yorl
