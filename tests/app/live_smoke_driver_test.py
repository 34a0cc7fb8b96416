#!/usr/bin/env python3
"""The steps of the live smoke's outside driver against a scripted window instead of the game.

Covers the row step, the steps that find a row, load the first slot and leave the shared world, and the battle's
read-on: they wait while the game waits for a reply of the game server (the
status says busy, or the last words refuse the key: "Please wait a moment.") or while no menu is open yet, press a
refused Enter again once the reply is in, find the row again when a menu was shown anew meanwhile, never press Down
while the named screen is closed, and give up only when the wait runs out. Each case scripts what the window says to
each key and what it says by itself while the driver waits, then checks the keys pressed and the step's end.
"""

import os
import sys
import unittest

# The source tree stays as it was: no compiled copy of the driver is written beside it.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import live_smoke_driver as driver  # noqa: E402

WAIT = "Please wait a moment."


def status(text, menu="trade", **flags):
    """One status.json as the game writes it; flags set the members that are true."""
    written = {"battle": False, "busy": False, "complete": False, "menu": menu, "message": text,
               "multiplayer": False, "off": False, "ready": True, "rows": [], "sequence": 0, "start": False,
               "text": text, "trade": menu == "trade", "tradeAction": "", "tradeBusy": False}
    written.update(flags)
    return written


class ScriptedWindow:
    """The driver's window over a script: `answers` maps each key in turn to the statuses that follow it (the first
    is the key's answer, the others come by themselves while the driver waits); `later` holds what the game says by
    itself before the first key. A wait that the script cannot satisfy fails as the status limit would, and so do a
    key pressed while the status says a reply is out and a Down pressed with no menu open."""

    def __init__(self, first, later=(), answers=()):
        self.current = first
        self.coming = list(later)
        self.answers = list(answers)
        self.keys = []

    def status(self, accept=lambda status: True):
        while not accept(self.current):
            if not self.coming:
                raise driver.Failure("no expected status; last: %r" % (self.current,))
            self.current = self.coming.pop(0)
        return self.current

    def send(self, key):
        # The game takes no key while a reply is out: a step that presses then has not waited.
        if self.current["busy"]:
            raise driver.Failure("pressed %s while the window waits for a reply: %r" % (key, self.current))
        # Without a menu open, Down walks in the world.
        if key == "down" and self.current["menu"] == "":
            raise driver.Failure("pressed down with no menu open: %r" % (self.current,))
        self.keys.append(key)
        if not self.answers:
            raise driver.Failure("the script has no answer to %s" % key)
        expected, follow = self.answers.pop(0)
        if key != expected:
            raise driver.Failure("pressed %s where the script expects %s" % (key, expected))
        self.current = dict(follow[0], sequence=len(self.keys))
        self.coming = [dict(each, sequence=len(self.keys)) for each in follow[1:]]
        return self.current


class RowStepTest(unittest.TestCase):
    def test_a_refused_enter_is_pressed_again_once_the_reply_is_in(self):
        # The trade's poll was out when Enter reached "Trade these Dizirud": the game asked to wait, then the reply
        # came in; the row's Enter counts only once it was taken, and the next row follows it.
        window = ScriptedWindow(status("Trade these Dizirud. 4 of 5"), answers=[
            ("confirm", [status(WAIT, busy=True), status(WAIT)]),
            ("confirm", [status("Trading will save your current game progress. Continue? Go back without saving. "
                                "1 of 2")]),
            ("down", [status("Save and trade. 2 of 2")]),
            ("confirm", [status("Saving the trade. Trade status. 1 of 1", busy=True)]),
        ])
        driver.choose(window, "Trade these Dizirud", screen="trade")
        answer = driver.choose(window, "Save and trade", screen="trade")
        self.assertEqual(window.keys, ["confirm", "confirm", "down", "confirm"])
        self.assertEqual(answer["text"], "Saving the trade. Trade status. 1 of 1")

    def test_the_step_waits_for_a_menu_and_for_the_reply_before_its_first_key(self):
        cases = [
            ("no menu open yet", status("Connecting", menu=""),
             [status("Connecting", menu=""), status("Accept invitation. 1 of 2", menu="multiplayer")]),
            ("the reply still out", status("Preparing the trade. Trade status. 1 of 1", busy=True),
             [status("Accept invitation. 1 of 2", menu="multiplayer", busy=True),
              status("Accept invitation. 1 of 2", menu="multiplayer")]),
            ("the named screen not open yet", status("Your Home.", menu="main"),
             [status("Accept invitation. 1 of 2", menu="multiplayer", multiplayer=True)]),
        ]
        for name, first, later in cases:
            with self.subTest(name):
                window = ScriptedWindow(first, later, answers=[
                    ("confirm", [status("Invitation accepted. 1 of 1", menu="multiplayer", multiplayer=True)])])
                screen = "multiplayer" if name == "the named screen not open yet" else None
                driver.choose(window, "Accept invitation", screen=screen)
                self.assertEqual(window.keys, ["confirm"])

    def test_a_menu_shown_anew_while_enter_waited_is_searched_again(self):
        # The reply re-rendered the menu with the focus on its first row: Enter is not pressed blindly again.
        window = ScriptedWindow(status("Trade these Dizirud. 4 of 5"), answers=[
            ("confirm", [status(WAIT, busy=True), status("Trade offers. Offer a Dizirud. 1 of 5")]),
            ("down", [status("Your offer: Zapril. 2 of 5")]),
            ("down", [status("Linden offers: Zapril. 3 of 5")]),
            ("down", [status("Trade these Dizirud. 4 of 5")]),
            ("confirm", [status("Trading will save your current game progress. Continue? Go back without saving. "
                                "1 of 2")]),
        ])
        driver.choose(window, "Trade these Dizirud", screen="trade")
        self.assertEqual(window.keys, ["confirm", "down", "down", "down", "confirm"])

    def test_the_step_fails_only_when_its_wait_runs_out(self):
        cases = [
            # The screen closed under the step: no Down walks in the world, the step waits and then fails.
            ("screen closed", status("Your Home.", menu=""), [], []),
            # The row never comes: the menu is searched once round and more, then the step fails.
            ("no such row", status("Offer a Dizirud. 1 of 2"),
             [("down", [status("Trade status. 2 of 2")]), ("down", [status("Offer a Dizirud. 1 of 2")])] * 6,
             ["down"] * 12),
        ]
        for name, first, answers, keys in cases:
            with self.subTest(name):
                window = ScriptedWindow(first, answers=answers)
                with self.assertRaises(driver.Failure):
                    driver.choose(window, "Trade these Dizirud", screen="trade")
                self.assertEqual(window.keys, keys)

    def test_an_enter_refused_to_the_end_fails_instead_of_pressing_for_ever(self):
        saved = driver.STATUS_WAIT
        driver.STATUS_WAIT = 0.0
        try:
            window = ScriptedWindow(status("Trade these Dizirud. 4 of 5"),
                                    answers=[("confirm", [status(WAIT)])] * 3)
            with self.assertRaises(driver.Failure):
                driver.choose(window, "Trade these Dizirud", screen="trade")
            self.assertEqual(window.keys, ["confirm"])
        finally:
            driver.STATUS_WAIT = saved

    def test_the_busy_texts_are_the_catalogs(self):
        self.assertIn(WAIT, driver.BUSY_TEXTS)
        self.assertIn("Decision submitted. Waiting for your opponent.", driver.WAITING_TEXTS)
        self.assertTrue(driver.refused(status("Saving the trade. " + WAIT)))
        self.assertFalse(driver.refused(status("Trade these Dizirud. 4 of 5")))
        with self.assertRaises(driver.Failure):
            driver.catalog_texts(("trade.wait", "no.such.key"))


class WaitingStepTest(unittest.TestCase):
    """The steps besides choose: each key waits, bounded, until the window may take it, and a key the game asks to
    wait for is pressed again once the reply is in."""

    def test_focus_row_waits_before_each_down(self):
        cases = [
            ("the reply still out", status("Load game. 1 of 11", menu="start", busy=True),
             [status("Load game. 1 of 11", menu="start")]),
            ("no menu open yet", status("Orvane", menu=""), [status("Load game. 1 of 11", menu="start")]),
        ]
        for name, first, later in cases:
            with self.subTest(name):
                window = ScriptedWindow(first, later, answers=[
                    ("down", [status("Continue. 2 of 11", menu="start", busy=True),
                              status("Continue. 2 of 11", menu="start")]),
                    ("down", [status("Online saves. 3 of 11", menu="start")]),
                ])
                found = driver.focus_row(window, "Online saves")
                self.assertEqual(window.keys, ["down", "down"])
                self.assertEqual(found["text"], "Online saves. 3 of 11")

    def test_the_reload_presses_enter_until_the_start_menu_is_left(self):
        start = dict(menu="start", start=True)
        window = ScriptedWindow(status("Load game. 1 of 11", busy=True, **start), [status("Load game. 1 of 11", **start)],
                                answers=[
                                    # The slot list waits for the saves' reply; an Enter then is refused.
                                    ("confirm", [status("Slot 1. 1 of 5", busy=True, **start),
                                                 status("Slot 1. 1 of 5", **start)]),
                                    ("confirm", [status(WAIT, **start), status("Slot 1. 1 of 5", **start)]),
                                    ("confirm", [status("Your Home.", menu="")]),
                                ])
        end = driver.load_first_slot(window)
        self.assertEqual(window.keys, ["confirm", "confirm", "confirm"])
        self.assertFalse(end["start"])

    def test_the_reload_fails_when_the_start_menu_stays(self):
        start = dict(menu="start", start=True)
        window = ScriptedWindow(status("Load game. 1 of 11", **start),
                                answers=[("confirm", [status("Load game. 1 of 11", **start)])] * 2)
        with self.assertRaises(driver.Failure):
            driver.load_first_slot(window, limit=2)
        self.assertEqual(window.keys, ["confirm", "confirm"])

    def test_the_keys_that_leave_the_shared_world_wait_for_the_reply(self):
        # In the world a reply is still out: Back waits for it and has nothing to close, M then opens the main menu; a
        # Back refused while the room's disconnection is told is pressed again.
        world = dict(menu="", trade=False)
        window = ScriptedWindow(status("Your Home.", busy=True, **world), [status("Your Home.", **world)], answers=[
            ("back", [status("Nothing to close.", busy=True, **world), status("Nothing to close.", **world)]),
            ("menu", [status("Zapril. 1 of 13", menu="main")]),
            ("down", [status("Multiplayer. 2 of 13", menu="main")]),
            ("confirm", [status("Continue in the room. 1 of 2", menu="multiplayer", multiplayer=True)]),
            ("down", [status("Disconnect. 2 of 2", menu="multiplayer", multiplayer=True)]),
            ("confirm", [status("Join multiplayer. 1 of 1", menu="multiplayer", multiplayer=True, off=True,
                                busy=True),
                         status("Join multiplayer. 1 of 1", menu="multiplayer", multiplayer=True, off=True)]),
            ("back", [status(WAIT, menu="multiplayer", multiplayer=True, off=True)]),
            ("back", [status("Zapril. 1 of 13", menu="main", off=True)]),
        ])
        driver.leave_shared_world(window)
        self.assertEqual(window.keys, ["back", "menu", "down", "confirm", "down", "confirm", "back", "back"])

    def test_the_message_after_a_battle_is_let_go_by_back(self):
        window = ScriptedWindow(status("Victory! You defeated Linden!", menu="", complete=True), answers=[
            ("back", [status("Continue in the room. 1 of 9", menu="multiplayer", multiplayer=True)]),
            ("down", [status("Disconnect. 2 of 9", menu="multiplayer", multiplayer=True)]),
            ("confirm", [status("Join multiplayer. 1 of 1", menu="multiplayer", multiplayer=True, off=True)]),
            ("back", [status("Zapril. 1 of 13", menu="main", off=True)]),
        ])
        driver.leave_shared_world(window)
        self.assertEqual(window.keys, ["back", "down", "confirm", "back"])

    def test_an_open_list_is_closed_before_the_main_menu_opens(self):
        window = ScriptedWindow(status("Linden: Available. 1 of 2", menu="room", trade=False), answers=[
            ("back", [status("Back.", menu="", busy=True), status("Back.", menu="")]),
            ("menu", [status("Multiplayer. 1 of 13", menu="main")]),
            ("confirm", [status("Disconnect. 1 of 1", menu="multiplayer", multiplayer=True)]),
            ("confirm", [status("Join multiplayer. 1 of 1", menu="multiplayer", multiplayer=True, off=True)]),
            ("back", [status("Multiplayer. 1 of 13", menu="main", off=True)]),
        ])
        driver.leave_shared_world(window)
        self.assertEqual(window.keys, ["back", "menu", "confirm", "confirm", "back"])

    def test_the_backs_out_of_the_online_saves_wait_for_the_reply(self):
        # Each Back waits until no reply is out and a menu is shown, as choose does, and one the game refuses is
        # pressed again once the reply is in.
        start = dict(menu="start", start=True)
        saves = dict(menu="online", start=True)
        window = ScriptedWindow(status("Online saves. 3 of 11", **start), answers=[
            ("confirm", [status("Online saves. Sign in. 1 of 2", **saves)]),
            ("confirm", [status("Loading the online saves.", busy=True, **saves),
                         status("Save slot 1: empty. 1 of 5", **saves)]),
            # The page before comes back with a reply of its own still out.
            ("back", [status("Online saves. Load. 1 of 2", busy=True, **saves),
                      status("Online saves. Load. 1 of 2", **saves)]),
            ("back", [status(WAIT, **saves), status("Online saves. Load. 1 of 2", **saves)]),
            ("back", [status("Online saves. 3 of 11", **start)]),
        ])
        listed = driver.visit_online_saves(window)
        self.assertEqual(listed["text"], "Save slot 1: empty. 1 of 5")
        self.assertEqual(window.keys, ["confirm", "confirm", "back", "back", "back"])


class TradeEndTest(unittest.TestCase):
    """The end of a trade arranged over the world: its words are awaited, the key takes them in (pressed again while
    the game asks it to wait), and the step ends once the room is said."""

    def test_the_key_waits_for_the_end_words_and_the_room_follows(self):
        room = "Your Home. Sunlight falls through a round window. Here: Linden."
        end = "The trade is complete. You received Zapril from Linden."
        for key in ("confirm", "back"):
            with self.subTest(key):
                window = ScriptedWindow(status("Saving the trade. Trade status. 1 of 1", busy=True), [
                    # The last save is out, and the Trade Center closes: no key before the end's words.
                    status("Saving the trade. Trade status. 1 of 1", tradeBusy=True, busy=True),
                    status(end, menu="", complete=True, trade=False, busy=True),
                    status(end, menu="", complete=True, trade=False),
                ], answers=[
                    # A reply still out refuses the key; the end's words stand again once it is in.
                    (key, [status(WAIT, menu="", trade=False), status(end, menu="", trade=False)]),
                    (key, [status(end, menu="", trade=False, busy=True), status(room, menu="", trade=False)]),
                ])
                back_in_room = driver.take_in_trade_end(window, "Linden", key)
                self.assertEqual(window.keys, [key, key])
                self.assertEqual(back_in_room["text"], room)

    def test_an_end_that_is_never_said_fails_without_a_key(self):
        saved = driver.STATUS_WAIT
        driver.STATUS_WAIT = 0.0
        try:
            window = ScriptedWindow(status("Saving the trade. Trade status. 1 of 1"))
            with self.assertRaises(driver.Failure):
                driver.take_in_trade_end(window, "Linden")
            self.assertEqual(window.keys, [])
        finally:
            driver.STATUS_WAIT = saved


class BattleTest(unittest.TestCase):
    def test_enter_waits_while_the_battle_waits_for_the_other_seat(self):
        battle = dict(menu="", battle=True)
        window = ScriptedWindow(status("Linden wants to battle!", **battle), answers=[
            ("confirm", [status("Link Battle. Fight. 1 of 4", **dict(battle, menu="online"))]),
            ("confirm", [status("Swift, PP 20 out of 20. 1 of 1", **dict(battle, menu="online"))]),
            # The decision went to the server; the opponent's turn comes in its own time.
            ("confirm", [status("Decision submitted. Waiting for your opponent.", busy=True, **battle),
                         status("Decision submitted. Waiting for your opponent.", **battle),
                         status("Your Zapril used Swift!", **battle)]),
            ("confirm", [status("The opposing Seedlet fainted!", **battle)]),
            ("confirm", [status("Victory! You defeated Linden!", menu="", complete=True)]),
        ])
        end = driver.read_on_battle(window)
        self.assertEqual(window.keys, ["confirm"] * 5)
        self.assertTrue(end["complete"])


if __name__ == "__main__":
    unittest.main()
