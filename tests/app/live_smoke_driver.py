#!/usr/bin/env python3
"""The outside driver of the live multiplayer smoke.

Starts the test game server, then the game in its live smoke mode with a fixture for one of the server's accounts,
and steers it only through "command.json", following "status.json". Scenario "reload": a first run prepares the
one-Zevuduz save in slot 0 and finishes at once (no link battle was played, so its verdict is the FAIL line and the
exit code 1); a second run in the same folder loads that save from the start menu and finishes (the PASS line, exit
code 0). Scenario "battle": the test server plays the second account, which invites the window's player to a link
battle in the shared world; the window accepts and fights until the battle is complete, leaves the shared world and
finishes (the PASS line, exit code 0). Scenario "trade": the same partner invites it to a trade instead; the window
offers its Zevuduz, agrees and saves, receives the partner's, leaves the shared world and finishes (the PASS line,
exit code 0). Scenario "declined": the window declines that trade and finishes (the FAIL line, exit code 1).
Every step waits, bounded, for the status it expects: no step acts on a fixed pause, and a slow reply of the game
server (the game busy, no menu open yet, a key answered with "Please wait a moment.") holds a step, never fails it.
Scenarios "invite_battle" and "invite_trade": the same two, with the window's player inviting the partner from the
room's players and the partner accepting. The test server takes a free port for each run, so runs go side by side:
scenario "side_by_side" plays two battles at once, each against a server of its own, and both must pass.
Scenario "trade_round": the partner is played step by step by the driver's commands and tells what it sees. The
partner invites the window's player while she reads the room's list, where the invitation reaches her; she leaves it
with Escape, which declines it, and the partner is told. She invites the partner, who leaves that with Escape, and
she hears it declined and where she stands; her second invitation is accepted. In the trade she opens her choice of
offer, the partner offers, and only once the partner's offer is in does she make hers, on the trade as she read it
before: it goes on. Both agree and save; she takes in the end's words with Escape and stands in the room, where each
finds the other available again. Last the partner reads its game menu: the window's list and the partner's entry say
that she is busy, and no invitation can go out until she closes it, when her entry offers one again by itself. Then
the partner, its connection lagging, reads its menu again before the room hears of it: the invitation sent from her
entry reaches it there, its own game answers busy, and the window says so and where she stands (the PASS line, exit
code 0).
Exit codes: 0 passed, 1 failed, 77 no display.
"""

import collections
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

# Hang guards only: a run that stops answering is ended and fails. A sanitized game on two busy cores can take a
# minute for one step; CTest's own limit still ends a run that hangs.
STATUS_WAIT = 180.0
RUN_WAIT = 240.0
# The statuses kept for the log of a failed run, of every window of the run.
TRACE_LENGTH = 40
TRACES = []

# The English catalog the game speaks in the runs.
LOCALES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "locales", "en")
# The answers to a key the game cannot take yet, because a reply of the game server is still out ("Please wait a
# moment."): the key did nothing and is pressed again once the reply is in.
BUSY_KEYS = ("trade.wait", "trade.saving.wait", "trade.request.busy", "account.request.wait",
             "account.request.running", "online_flow.cancelling", "database.transfer.wait", "database.checkpoint.wait")
# The words of a link battle that waits for the other seat or the server's verdict: Enter only says them again, and
# the game speaks anew when the turn has been played.
WAITING_KEYS = ("online_flow.submitted_wait", "online_flow.opponent_wait", "online_flow.result_wait",
                "online_flow.submitted_already")


class Failure(Exception):
    pass


def catalog_texts(keys, folder=LOCALES):
    """The texts of the catalog keys; a key the catalog lacks fails the run, so that no wait listens for words the
    game no longer says."""
    found = {}
    for name in sorted(os.listdir(folder)):
        if name.endswith(".json"):
            with open(os.path.join(folder, name), encoding="utf-8") as handle:
                catalog = json.load(handle)
            messages = catalog.get("messages", {})
            found.update((key, messages[key]["source"]) for key in keys if key in messages)
    missing = sorted(set(keys) - set(found))
    if missing:
        raise Failure("the English catalog lacks %s" % ", ".join(missing))
    return frozenset(found.values())


BUSY_TEXTS = catalog_texts(BUSY_KEYS)
WAITING_TEXTS = catalog_texts(WAITING_KEYS)
# How every end of a completed trade begins ("The trade is complete.", then what arrived and from whom).
TRADE_END_TEXTS = catalog_texts(("trade.complete",))


def ends_with_one_of(text, texts):
    """Whether the last words are one of the texts (the window may say them after others in one piece)."""
    return any(text == each or text.endswith(" " + each) for each in texts)


def refused(status):
    """Whether the last words say that the key before them must wait for a reply of the game server."""
    return ends_with_one_of(status["text"], BUSY_TEXTS)


def may_press(status, screen=None):
    """Whether the row step may press its next key: no reply of the game server is outstanding and a menu is open, the
    named screen's when one is named (in the world Down would walk)."""
    return not status["busy"] and status["menu"] != "" and (screen is None or status[screen])


def print_stacks(process):
    """The stacks of every thread of a game that stopped answering, and of the processes it started, so that a hang
    that shows once leaves its cause in the log; only with gdb installed. The game is still running."""
    if process.poll() is not None or shutil.which("gdb") is None:
        return
    pids = [process.pid]
    for entry in os.listdir("/proc"):
        try:
            with open("/proc/%s/stat" % entry) as handle:
                # The parent's id follows the parenthesised program name and the state.
                if int(handle.read().rsplit(")", 1)[1].split()[1]) == process.pid:
                    pids.append(int(entry))
        except (OSError, ValueError, IndexError):
            pass
    for pid in pids:
        print("---- stacks of process %d" % pid)
        try:
            result = subprocess.run(["gdb", "-p", str(pid), "-batch", "-ex", "thread apply all bt"],
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120)
            print(result.stdout.decode("utf-8", "replace"))
        except (OSError, subprocess.TimeoutExpired) as error:
            print("gdb gave no stacks: %s" % error)


def read_status(folder):
    try:
        with open(os.path.join(folder, "status.json"), "rb") as handle:
            return json.loads(handle.read())
    except (OSError, ValueError):
        return None


def wait_status(folder, process, accept, trace=None):
    """The first status the predicate accepts; each new status read on the way is added to the trace."""
    deadline = time.monotonic() + STATUS_WAIT
    while time.monotonic() < deadline:
        if process.poll() is not None:
            raise Failure("the game ended early with %d" % process.returncode)
        status = read_status(folder)
        if status is not None and trace is not None and (not trace or trace[-1][1] != status):
            trace.append((time.monotonic(), status))
        if status is not None and accept(status):
            return status
        time.sleep(0.05)
    print_stacks(process)
    raise Failure("no expected status; last: %r" % read_status(folder))


class Window:
    def __init__(self, program, folder, fixture, environment):
        self.folder = folder
        self.sequence = 0
        for name in ("command.json", "status.json", "report.txt"):
            path = os.path.join(folder, name)
            if os.path.exists(path):
                os.remove(path)
        fixture_path = os.path.join(folder, "fixture.json")
        with open(fixture_path, "w", encoding="utf-8") as handle:
            json.dump(fixture, handle)
        self.report = os.path.join(folder, "report.txt")
        self.process = subprocess.Popen(
            [program, "--smoke-test", self.report, "--smoke-multiplayer", fixture_path], env=environment)
        # The last statuses seen, with the time each was first read, for the log of a failed run.
        self.trace = collections.deque(maxlen=TRACE_LENGTH)
        TRACES.append(self.trace)

    def status(self, accept=lambda status: True):
        return wait_status(self.folder, self.process, accept, self.trace)

    def send(self, key):
        """Writes the next command whole and, unless it finishes, waits until the window reports it."""
        self.sequence += 1
        staged = os.path.join(self.folder, "command.json.new")
        with open(staged, "w", encoding="utf-8") as handle:
            json.dump({"sequence": self.sequence, "key": key}, handle)
        os.replace(staged, os.path.join(self.folder, "command.json"))
        if key != "finish":
            return self.status(lambda status: status["sequence"] == self.sequence)
        return None

    def finish(self):
        self.send("finish")
        try:
            code = self.process.wait(timeout=RUN_WAIT)
        except subprocess.TimeoutExpired:
            print_stacks(self.process)
            self.process.kill()
            self.process.wait()
            raise Failure("the game did not end after finish")
        with open(self.report, "rb") as handle:
            return code, handle.read().decode("utf-8")

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def expect(code, report, mode, passed):
    verdict = "SMOKE PASS" if passed else "SMOKE FAIL"
    line = "%s native GUI %s completed with verified durable save\n" % (verdict, mode)
    if report != line or code != (0 if passed else 1):
        raise Failure("expected %r with exit %d, got %r with exit %d" % (line, 0 if passed else 1, report, code))
    print("%s: %s" % (mode, line.strip()))


def focus_row(window, label, limit=12):
    """Down until the spoken row begins with the label. Before each key the step waits until the window may take it
    (see may_press), as choose does: a slow reply holds the step, never fails it."""
    deadline = time.monotonic() + STATUS_WAIT
    downs = 0
    while True:
        status = window.status(may_press)
        if status["text"].startswith(label) or status["message"].startswith(label):
            return status
        if downs == limit:
            raise Failure("no row %r; last: %r" % (label, status))
        if time.monotonic() > deadline:
            raise Failure("the row %r was not reached in time; last: %r" % (label, status))
        window.send("down")
        downs += 1


def visit_online_saves(window):
    """The signed-in session at work: the online saves list comes from the test game server over verified TLS. Each
    Back on the way out waits, as choose does, until the window may take it."""
    focus_row(window, "Online saves")
    confirm(window)
    confirm(window)
    listed = window.status(lambda status: "Save slot 1" in status["text"])
    back(window, in_menu=True)
    back(window, in_menu=True)
    window.status(lambda status: status["start"])
    return listed


def reload_scenario(program, folder, server, environment):
    account = server["accounts"][0]
    fixture = {"api": server["api"], "username": account["username"], "session": account["session"]}

    # The first run prepares the save and lists the account's online saves; without a link battle its verdict must
    # fail, and so must its exit code.
    window = Window(program, folder, dict(fixture, mode="battle"), environment)
    try:
        first = window.status()
        if first["sequence"] != 0 or not first["start"] or not first["off"]:
            raise Failure("the first status is not the start menu: %r" % first)
        listed = visit_online_saves(window)
        if account["session"] in json.dumps(first) + json.dumps(listed):
            raise Failure("the status carries the session token")
        code, report = window.finish()
    finally:
        window.stop()
    expect(code, report, "battle", False)

    # The second run loads that save from the start menu: "load", then the first slot.
    window = Window(program, folder, dict(fixture, mode="reload"), environment)
    try:
        window.status(lambda status: status["start"])
        load_first_slot(window)
        code, report = window.finish()
    finally:
        window.stop()
    expect(code, report, "reload", True)
    if account["session"] in report:
        raise Failure("the report carries the session token")


def load_first_slot(window, limit=6):
    """Enter in the start menu until the game has left it: "Load game", then the first slot. Each Enter waits until the
    window may take it, or the game has left the start menu meanwhile, and is pressed again while the game asks it to
    wait (see confirm_row)."""
    for _ in range(limit):
        status = window.status(lambda status: not status["start"] or may_press(status))
        if not status["start"]:
            return status
        confirm_row(window)
    status = window.status(lambda status: not status["start"] or may_press(status))
    if status["start"]:
        raise Failure("the start menu was not left; last: %r" % (status,))
    return status


def back(window, in_menu=False):
    """Back once no reply of the game server is outstanding (in the world no menu is open, so only that is awaited;
    on a menu, in_menu, also until the menu is shown, see may_press), pressed again while the game asks it to wait;
    the status after the Back that was taken."""
    deadline = time.monotonic() + STATUS_WAIT
    while True:
        window.status(may_press if in_menu else lambda status: not status["busy"])
        answer = window.send("back")
        if not refused(answer):
            return answer
        if time.monotonic() > deadline:
            raise Failure("Back was refused until the end; last: %r" % (answer,))


def confirm_row(window, screen=None):
    """Enter on the focused row. An Enter the game refuses because a reply is still out is pressed again once the
    window may take a key, unless the game spoke anew meanwhile (a menu shown again takes the focus to its first row):
    then None, and the caller finds its row again. Otherwise the status after the Enter that was taken."""
    deadline = time.monotonic() + STATUS_WAIT
    while True:
        answer = window.send("confirm")
        if not refused(answer):
            return answer
        if time.monotonic() > deadline:
            raise Failure("Enter was refused until the end; last: %r" % (answer,))
        if not refused(window.status(lambda status: may_press(status, screen))):
            return None


def confirm(window, screen=None):
    """Enter on the focused row once the window may take it, pressed again while it must wait for a reply."""
    window.status(lambda status: may_press(status, screen))
    answer = confirm_row(window, screen)
    if answer is None:
        raise Failure("the focus moved while Enter waited for a reply; last: %r" % (window.status(),))
    return answer


def choose(window, label, limit=12, screen=None):
    """Down until the row with the label is spoken ("<label>. <n> of <m>"), then Enter on it. Before each key the step
    waits until the window may take it (see may_press): a slow reply of the game server holds the step, never fails
    it."""
    deadline = time.monotonic() + STATUS_WAIT
    downs = 0
    # A row that ends its sentence (a Dizirud's description) is followed by its position without a second full stop.
    row = label.rstrip()
    spoken = row + (" " if row.endswith((".", "!", "?")) else ". ")
    while True:
        status = window.status(lambda status: may_press(status, screen))
        if status["text"].startswith(spoken):
            answer = confirm_row(window, screen)
            if answer is not None:
                return answer
        elif downs == limit:
            raise Failure("no row %r; last: %r" % (label, status))
        else:
            window.send("down")
            downs += 1
        if time.monotonic() > deadline:
            raise Failure("the row %r was not chosen in time; last: %r" % (label, status))


def join_shared_world(window):
    """From the start menu into the shared world: "Multiplayer", "Join multiplayer", then the save of the first slot
    is loaded and the room joined."""
    choose(window, "Multiplayer")
    choose(window, "Join multiplayer")
    status = window.status()
    for _ in range(6):
        if not status["start"]:
            break
        status = confirm(window)
    return window.status(lambda status: status["ready"] and not status["start"])


def on_menu_row(status):
    """Whether the window's last words were a menu row ("<row>. <n> of <m>"): Down then moves in that menu rather
    than walking in the world."""
    return status["multiplayer"] or re.search(r"\. \d+ of \d+$", status["text"]) is not None


def answer_invitation(window, phrase, row):
    """Waits for the partner's invitation and answers it with the row. An invitation that reaches the window while it
    is still entering the room may be closed by that entry; the partner then offers it again, and so it is awaited
    again."""
    for attempt in range(3):
        window.status(lambda status: status["multiplayer"] and phrase in status["text"])
        try:
            return choose(window, row, screen="multiplayer")
        except Failure:
            if attempt == 2:
                raise


def ready_to_start(window):
    """The room's confirmation of the acceptance is spoken by itself, with the focus on "Ready to start" (no key needed
    to hear it); Enter declares ready."""
    window.status(lambda status: status["multiplayer"] and status["text"].endswith("Ready to start. 1 of 1"))
    return confirm(window, "multiplayer")


def leave_shared_world(window):
    """The multiplayer screen's "Disconnect" ends the room connection: the screen is open, or reached by the main
    menu's "Multiplayer", which M opens in the world. A Back goes first: it lets a message still waiting go (after a
    battle the multiplayer screen follows it) or closes another menu still open (the room's list). Each key waits
    until the window may take it."""
    status = window.status()
    backed = False
    for _ in range(4):
        if status["multiplayer"] or status["menu"] == "main":
            break
        if status["menu"] == "" and backed:
            window.status(lambda status: not status["busy"])
            status = window.send("menu")
        else:
            status = back(window, in_menu=status["menu"] != "")
            backed = True
    if not status["multiplayer"]:
        choose(window, "Multiplayer")
    choose(window, "Disconnect", screen="multiplayer")
    status = window.status(lambda status: status["off"])
    back(window)
    return status


def read_room_list(window, partner):
    """In the shared world, Enter lists the room; the list is awaited until it holds the partner free to be invited.
    The status then, with the list open."""
    window.status(lambda status: status["ready"] and not status["multiplayer"] and not status["busy"])
    free = partner + ": Available"
    deadline = time.monotonic() + STATUS_WAIT
    while True:
        # The open list follows the room by itself.
        status = window.status(lambda status: not status["busy"] and (
            status["menu"] != "room" or any(shown.startswith(free) for shown in status["rows"])))
        if status["menu"] == "room":
            return status
        if time.monotonic() > deadline:
            raise Failure("the room's list did not open; last: %r" % (status,))
        confirm_row(window)


def send_invitation(window, partner, row):
    """From the room's list, Enter on the partner's row opens the partner's entry, and Enter on the invite row sends
    the invitation, as a player standing in the room does."""
    read_room_list(window, partner)
    choose(window, partner + ": Available")
    return choose(window, row, screen="multiplayer")


def invite_partner(window, partner, row):
    """The window's player invites the partner from the shared world (see send_invitation); the partner accepts, and
    "Ready to start" of the accepted invitation declares ready."""
    send_invitation(window, partner, row)
    return choose_once_shown(window, "Ready to start", "multiplayer")


def take_in_trade_end(window, partner, key="confirm"):
    """The end of a trade arranged over the world: once its words are said (awaited, as choose awaits its rows), the
    key takes them in, pressed again while the game asks it to wait, and the room the player stands in is said, with
    the partner among the people here and no menu open. The status then."""
    deadline = time.monotonic() + STATUS_WAIT
    here = "Here: %s." % partner
    while True:
        window.status(lambda status: not status["busy"] and not status["trade"] and any(
            status["text"].startswith(end) for end in TRADE_END_TEXTS))
        answer = window.send(key)
        if not refused(answer):
            break
        if time.monotonic() > deadline:
            raise Failure("the end of the trade was not taken in; last: %r" % (answer,))
    return window.status(lambda status: status["menu"] == "" and not status["busy"] and status["text"].endswith(here)
                         and not any(status["text"].startswith(end) for end in TRADE_END_TEXTS))


def arrange_encounter(window, server, trade, invites):
    """Into the shared world, and the encounter agreed with the partner: invited by it and accepted, or invited."""
    window.status(lambda status: status["start"])
    join_shared_world(window)
    if invites:
        invite_partner(window, server["accounts"][1]["username"], "Invite to trade" if trade else "Invite to battle")
    else:
        answer_invitation(window, "would like to trade" if trade else "challenges you to a battle", "Accept invitation")
        ready_to_start(window)


def read_on_battle(window):
    """Every message read on, "Fight" and the first move each turn, until the battle is over; the status then. While
    the game waits for the other seat or the server, Enter would only say so again: the next one waits until the game
    speaks anew."""
    deadline = time.monotonic() + STATUS_WAIT
    status = window.status()
    while status["battle"]:
        if time.monotonic() > deadline:
            raise Failure("the battle did not end; last: %r" % status)
        answer = window.send("confirm")
        status = answer
        if ends_with_one_of(answer["text"], WAITING_TEXTS | BUSY_TEXTS):
            status = window.status(lambda status: not status["battle"] or status["text"] != answer["text"])
    return status


def battle_scenario(program, folder, server, environment, invites=False):
    """The other account, played by the test server, invites the window's player to a link battle in the shared
    world, or is invited by it; the invitation is accepted, both declare ready, and the window fights with its first
    move until the battle is complete."""
    account = server["accounts"][0]
    fixture = {"api": server["api"], "username": account["username"], "session": account["session"],
               "mode": "battle"}
    window = Window(program, folder, fixture, environment)
    try:
        arrange_encounter(window, server, False, invites)
        window.status(lambda status: status["battle"])
        status = read_on_battle(window)
        if not status["complete"]:
            raise Failure("the battle ended without its completion: %r" % status)
        leave_shared_world(window)
        code, report = window.finish()
    finally:
        window.stop()
    expect(code, report, "battle", True)


def choose_once_shown(window, label, screen):
    """A row that appears once the other player's step arrived: awaited among the rows of the screen's menu, then
    chosen by ear. A menu shown anew may drop it before it is reached; it is then awaited again, until the status
    wait runs out."""
    deadline = time.monotonic() + STATUS_WAIT
    while True:
        window.status(lambda status: status[screen] and any(row.startswith(label) for row in status["rows"]))
        try:
            return choose(window, label, screen=screen)
        except Failure:
            if time.monotonic() > deadline:
                raise


def trade_scenario(program, folder, server, environment, invites=False):
    """The other account, played by the test server, invites the window's player to a trade in the shared world, or
    is invited by it; the invitation is accepted, both declare ready, and the window offers its Zevuduz, agrees and
    saves, receives the other's and leaves the shared world."""
    account = server["accounts"][0]
    fixture = {"api": server["api"], "username": account["username"], "session": account["session"],
               "mode": "trade"}
    window = Window(program, folder, fixture, environment)
    try:
        arrange_encounter(window, server, True, invites)
        window.status(lambda status: status["trade"])
        team = choose_once_shown(window, "Offer a Dizirud", "trade")
        # The team holds the one Zevuduz: the one row of the menu that opened.
        if len(team["rows"]) != 1:
            raise Failure("the team to offer from is not the one Zevuduz: %r" % team)
        choose(window, team["rows"][0], screen="trade")
        choose_once_shown(window, "Trade these Dizirud", "trade")
        choose(window, "Save and trade", screen="trade")
        # The end of the trade is told and taken in; the player is back in the room, where she arranged it.
        status = window.status(lambda status: status["complete"] and not status["trade"])
        if status["tradeAction"] != "trade.ack":
            raise Failure("the last trade request was not the acknowledgement: %r" % status)
        take_in_trade_end(window, server["accounts"][1]["username"])
        leave_shared_world(window)
        code, report = window.finish()
    finally:
        window.stop()
    expect(code, report, "trade", True)


def declined_scenario(program, folder, server, environment):
    """The window's player declines the partner's trade and finishes: no trade completed and the save is the one
    prepared, so the verdict must fail, and so must the exit code. (The decline leads back into the world, where none
    of the four keys reaches the multiplayer screen: the room connection stays up as well.)"""
    account = server["accounts"][0]
    fixture = {"api": server["api"], "username": account["username"], "session": account["session"],
               "mode": "trade"}
    window = Window(program, folder, fixture, environment)
    try:
        window.status(lambda status: status["start"])
        join_shared_world(window)
        answer_invitation(window, "would like to trade", "Decline invitation")
        # The decline is said at once, and then where the player stands: back in the world, at home with Linden.
        window.status(lambda status: status["text"].startswith("Invitation declined. Linden will be told. Your Home. ")
                      and status["text"].endswith("Here: Linden.") and status["menu"] == "")
        code, report = window.finish()
    finally:
        window.stop()
    expect(code, report, "trade", False)


def setup_refusals(program, folder, server, environment):
    """Fixtures the set-up refuses: each run ends at once with the unhandled-exception lines and exit code 1."""
    account = server["accounts"][0]
    fixture = {"api": server["api"], "username": account["username"], "session": account["session"]}
    cases = [
        ("a mode in another case", dict(fixture, mode="Battle"), "Invalid GUI encounter fixture"),
        ("another API address", dict(fixture, api=server["api"].replace("api-test", "api")),
         "Unexpected GUI fixture API"),
        # The session token goes to a test address on this machine only: the window keeps its own address.
        ("a test address off this machine", dict(fixture, api=server["api"].replace("127.0.0.1", "play.orvane.invalid")),
         "Unexpected GUI fixture API"),
        ("an unknown species", dict(fixture, species=99999), None),
    ]
    for name, bad, message in cases:
        window = Window(program, folder, bad, environment)
        try:
            code = window.process.wait(timeout=RUN_WAIT)
        except subprocess.TimeoutExpired:
            print_stacks(window.process)
            window.stop()
            raise Failure(name + ": the game did not end")
        with open(window.report, "rb") as handle:
            report = handle.read().decode("utf-8")
        prefix = "FAIL unhandled smoke exception: "
        if code != 1 or not report.startswith(prefix) or not report.endswith("\nSMOKE FAIL\n"):
            raise Failure("%s: got %r with exit %d" % (name, report, code))
        if message is not None and report != prefix + message + "\nSMOKE FAIL\n":
            raise Failure("%s: got %r" % (name, report))
        if account["session"] in report:
            raise Failure(name + ": the report carries the session token")
        print("%s: refused" % name)


def trade_round_scenario(program, folder, test_server):
    """The invitations and the trade of scenario "trade_round" (see the top of this file), the partner played by the
    driver's commands; every step waits, bounded, for the words or the partner's word it expects."""
    server, environment = test_server.server, test_server.environment
    account = server["accounts"][0]
    me, partner = account["username"], server["accounts"][1]["username"]
    fixture = {"api": server["api"], "username": me, "session": account["session"], "mode": "trade"}
    room_prefix = "Your Home. "
    here = "Here: %s." % partner
    window = Window(program, folder, fixture, environment)
    try:
        window.status(lambda status: status["start"])
        join_shared_world(window)
        # Asked while she reads the room's list: the invitation reaches her over it, not a decline nobody made.
        read_room_list(window, partner)
        mark = test_server.mark()
        test_server.command("invite")
        asked = "%s would like to trade Dizirud with you. Accept invitation. 1 of 2" % partner
        seen = window.status(lambda status: status["text"] == asked or test_server.seen(
            mark, lambda event: event.get("event") == "invitation" and event.get("status") != "offered"))
        if seen["text"] != asked:
            raise Failure("the invitation did not reach the player reading the room's list: %r" % (
                test_server.events(mark),))
        # Escape on it declines it: she hears so and where she stands, and the partner is told.
        back(window)
        window.status(lambda status: status["menu"] == "" and status["text"].startswith(
            "Invitation declined. %s will be told. %s" % (partner, room_prefix)) and status["text"].endswith(here))
        test_server.wait(mark, lambda event: event.get("event") == "invitation" and event.get("from") == partner
                         and event.get("status") == "declined")
        # Her invitation, left by the partner with Escape: she hears that it was declined and where she stands.
        test_server.command("escape")
        send_invitation(window, partner, "Invite to trade")
        window.status(lambda status: status["menu"] == "" and status["text"].startswith(
            "Trade invitation: %s to %s. Declined. %s" % (me, partner, room_prefix)) and status["text"].endswith(here))
        # Her next invitation is accepted, and the trade opens.
        invite_partner(window, partner, "Invite to trade")
        window.status(lambda status: status["trade"])
        team = choose_once_shown(window, "Offer a Dizirud", "trade")
        if len(team["rows"]) != 1:
            raise Failure("the team to offer from is not the one Zevuduz: %r" % team)
        # Her choice stays open while the partner's offer goes in; hers follows, on the trade as she read it before.
        mark = test_server.mark()
        test_server.command("offer")
        test_server.wait(mark, lambda event: event.get("event") == "offered")
        choose(window, team["rows"][0], screen="trade")
        failed = catalog_texts(("trade.error.detail",))
        stop = next(iter(failed)).split("{", 1)[0]
        status = window.status(lambda status: stop in status["text"] or (
            status["trade"] and any(row.startswith("Trade these Dizirud") for row in status["rows"])))
        if stop in status["text"]:
            raise Failure("the second offer was refused: %r" % (status,))
        choose_once_shown(window, "Trade these Dizirud", "trade")
        mark = test_server.mark()
        choose(window, "Save and trade", screen="trade")
        status = window.status(lambda status: status["complete"] and not status["trade"])
        if status["tradeAction"] != "trade.ack":
            raise Failure("the last trade request was not the acknowledgement: %r" % status)
        # Escape takes in the end's words: she stands in the room, free for the partner, and finds the partner free.
        take_in_trade_end(window, partner, "back")
        test_server.wait(mark, lambda event: event.get("event") == "roster" and event.get("player") == me
                         and event.get("availability") == "available")
        read_room_list(window, partner)
        # Busy in her game menu, the partner cannot be invited: the open list says so by itself, her entry holds only
        # that, no invitation goes out, and once she closes the menu her entry offers the invitation by itself.
        busy = partner + ": Busy"
        mark = test_server.mark()
        test_server.command("busy")
        test_server.wait(mark, lambda event: event.get("event") == "menu" and event.get("menu") == "main")
        window.status(lambda status: status["menu"] == "room" and busy in status["rows"])
        choose(window, busy)
        entry = window.status(lambda status: status["multiplayer"] and status["rows"] == [busy])
        if not entry["text"].startswith(busy + ". 1 of 1"):
            raise Failure("the busy partner's entry does not say her status as its one row: %r" % (entry,))
        test_server.command("free")
        window.status(lambda status: status["multiplayer"] and "Invite to trade" in status["rows"])
        if test_server.seen(mark, lambda event: event.get("event") == "invitation"):
            raise Failure("an invitation went out to the busy partner: %r" % (test_server.events(mark),))
        # Busy before the room has heard it: the partner, its connection lagging, opens its game menu, and the
        # invitation she sends from the entry reaches it there. Its own game answers busy, as the partner tells, and
        # she hears why and where she stands.
        mark = test_server.mark()
        test_server.command("away")
        test_server.command("busy")
        test_server.wait(mark, lambda event: event.get("event") == "menu" and event.get("menu") == "main")
        # Sent, as she hears at once; the room's word on it may already have followed.
        choose(window, "Invite to trade", screen="multiplayer")
        window.status(lambda status: status["text"].startswith((
            "Trade invitation to %s sent." % partner, "Trade invitation: %s to %s. Offered." % (me, partner))))
        test_server.command("back")
        test_server.wait(mark, lambda event: event.get("event") == "invitation" and event.get("from") == me
                         and event.get("status") == "busy")
        # However the room's offer and the partner's answer fall together, nothing of the offer follows the room.
        window.status(lambda status: status["menu"] == "" and status["text"].startswith(
            "%s is busy right now. %s" % (partner, room_prefix)) and status["text"].endswith(here))
        test_server.command("free")
        test_server.wait(mark, lambda event: event.get("event") == "menu" and event.get("menu") == "")
        leave_shared_world(window)
        code, report = window.finish()
    finally:
        window.stop()
    expect(code, report, "trade", True)


# What the server's second account plays in each scenario, and who invites: the partner, the window's player, or the
# driver by its commands.
PLANS = {"battle": ("battle", "partner"), "trade": ("trade", "partner"), "declined": ("trade", "partner"),
         "invite_battle": ("battle", "window"), "invite_trade": ("trade", "window"),
         "trade_round": ("trade", "driver")}


class TestServer:
    """The test game server of one run. It takes a free port and names it in its address; the game takes that
    address from the fixture, so that runs side by side, or a program holding any port, never meet."""

    def __init__(self, server_program, partner, inviter):
        self.process = subprocess.Popen([server_program, "0", partner, inviter], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE)
        line = self.process.stdout.readline()
        if not line:
            self.stop()
            raise Failure("the test game server did not start")
        self.server = json.loads(line)
        # What a partner played by commands tells, one JSON line each, in order; read beside the run.
        self.told = []
        self.lock = threading.Lock()
        self.reader = threading.Thread(target=self.read_events, daemon=True)
        self.reader.start()
        self.environment = dict(os.environ)
        # The server's own authority for this game process only; certificates are still verified.
        self.environment["SSL_CERT_FILE"] = self.server["authority"]
        # The toolkit's accessibility bridge asks the session bus at start, and a bus started on demand forks; under
        # the sanitizer such a fork can hang for good. No test reads the bridge, so the test's games start without it.
        self.environment["NO_AT_BRIDGE"] = "1"

    def read_events(self):
        for line in self.process.stdout:
            try:
                event = json.loads(line)
            except ValueError:
                continue
            with self.lock:
                self.told.append(event)

    def command(self, word):
        """One command for the partner (see LivePartner::command)."""
        self.process.stdin.write((word + "\n").encode("utf-8"))
        self.process.stdin.flush()

    def mark(self):
        """Where the partner's word stands now: later waits look only at what it tells from here on."""
        with self.lock:
            return len(self.told)

    def events(self, mark):
        with self.lock:
            return list(self.told[mark:])

    def seen(self, mark, accept):
        return any(accept(event) for event in self.events(mark))

    def wait(self, mark, accept):
        """The first event since the mark that the predicate accepts, awaited as long as a status is."""
        deadline = time.monotonic() + STATUS_WAIT
        while time.monotonic() < deadline:
            for event in self.events(mark):
                if accept(event):
                    return event
            if self.process.poll() is not None:
                raise Failure("the test game server ended early with %d" % self.process.returncode)
            time.sleep(0.05)
        raise Failure("the partner did not tell what was awaited; it told: %r" % (self.events(mark),))

    def stop(self):
        self.process.stdin.close()
        try:
            self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def play(program, server_program, scenario, folder):
    """One scenario against a test server of its own."""
    partner, inviter = PLANS.get(scenario, ("none", "partner"))
    test_server = TestServer(server_program, partner, inviter)
    try:
        server, environment = test_server.server, test_server.environment
        if scenario == "reload":
            reload_scenario(program, folder, server, environment)
        elif scenario in ("battle", "invite_battle"):
            battle_scenario(program, folder, server, environment, scenario == "invite_battle")
        elif scenario in ("trade", "invite_trade"):
            trade_scenario(program, folder, server, environment, scenario == "invite_trade")
        elif scenario == "declined":
            declined_scenario(program, folder, server, environment)
        elif scenario == "trade_round":
            trade_round_scenario(program, folder, test_server)
        elif scenario == "refusals":
            setup_refusals(program, folder, server, environment)
        else:
            raise Failure("unknown scenario " + scenario)
    finally:
        test_server.stop()


def side_by_side(program, server_program, folder):
    """Two link battles at once on this machine, each window against a test server of its own: both pass."""
    failures = []

    def run(number):
        own = os.path.join(folder, "run%d" % number)
        os.mkdir(own)
        try:
            play(program, server_program, "battle", own)
        except Exception as failure:  # noqa: BLE001 - each run's failure is told, whatever it was
            failures.append("run %d: %s" % (number, failure))

    runs = [threading.Thread(target=run, args=(number,)) for number in (1, 2)]
    for each in runs:
        each.start()
    for each in runs:
        each.join()
    if failures:
        raise Failure("; ".join(failures))


def main():
    program, server_program, scenario = sys.argv[1:4]
    if not os.environ.get("DISPLAY"):
        print("No display: the live smoke needs one.")
        return 77
    folder = tempfile.mkdtemp(prefix="orvane-live-smoke-")
    try:
        if scenario == "side_by_side":
            side_by_side(program, server_program, folder)
        else:
            play(program, server_program, scenario, folder)
        return 0
    except Failure as failure:
        print("live smoke failed: %s" % failure)
        for number, trace in enumerate(TRACES):
            print("---- the last statuses of window %d, by the time of the driver's clock" % (number + 1))
            for seen, status in trace:
                print("%.2f %s" % (seen, json.dumps(status, ensure_ascii=False)))
        for root, _, files in os.walk(folder):
            for name in files:
                if name.endswith(".log") or name == "report.txt" or name == "status.json":
                    print("---- " + os.path.join(root, name))
                    with open(os.path.join(root, name), "rb") as handle:
                        print(handle.read().decode("utf-8", "replace"))
        return 1
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
