#!/usr/bin/env python3
"""Keeps the folders under game/ layered: the game/ root -> groups -> game/links -> game/base.

game/base   the core's own building blocks that know neither the game object nor any group: state, terms, outputs,
            menus, the feature contract (feature, toolbox, core requests, links resolver) and the value types they
            carry.
game/links  every group's interfaces (its *_links.h) and the value types those interfaces carry, with the helpers of
            a value type wherever they need nothing of their group.
game/       (the root) the game object itself: game.h and every file that includes it or defines Game:: members. Where
            the game implements a contract whose header moved to game/base, its source is renamed game_<name>.cpp.

The script reads the tree as it stands, moves with `git mv` whatever has to move, rewrites every `#include "game/..."`
line of the repository (also an include of a file an earlier run moved, written meanwhile on another branch), adds
the new folders to the core folders of the wall test, and formats the files whose includes changed. Running it again
on a reshaped tree changes nothing. After a merge whose include blocks conflict, take the other branch's include
lines and run it again. Run it from anywhere inside the repository:

    python3 tools/reshape_game_folders.py [--dry-run]
"""

import os
import re
import shutil
import subprocess
import sys

BASE = "game/base"
LINKS = "game/links"
WALL_TEST = "tests/game/group_wall_test.cpp"
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c", ".inl", ".mm", ".in")
INCLUDE = re.compile(r'^(\s*#\s*include\s*")(game/[^"]+)(")', re.M)
CORE_FOLDERS = re.compile(r"(const std::set<std::string> kCoreFolders = \{)([^}]*)(\};)")


class ReshapeError(Exception):
    pass


def git(*args, capture=True):
    result = subprocess.run(["git", *args], check=True, text=True, stdout=subprocess.PIPE if capture else None)
    return result.stdout if capture else ""


def tracked_files():
    return [path for path in git("ls-files", "-z").split("\0") if path and os.path.isfile(path)]


def read(path):
    with open(path, encoding="utf-8") as file:
        return file.read()


def includes(path):
    return INCLUDE_CACHE.setdefault(path, [match.group(2) for match in INCLUDE.finditer(read(path))])


INCLUDE_CACHE = {}


def core_folders():
    match = CORE_FOLDERS.search(read(WALL_TEST))
    if not match:
        raise ReshapeError(f"kCoreFolders not found in {WALL_TEST}")
    return set(re.findall(r'"([a-z_]+)"', match.group(2)))


def is_root(path):
    return path.startswith("game/") and path.count("/") == 1


def group_of(path):
    """The group folder a path under game/ belongs to, or None for the root."""
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == "game" else None


def defines_game_members(path):
    code = "\n".join(line for line in read(path).splitlines() if not line.lstrip().startswith("//"))
    return re.search(r"\bGame::", code) is not None


def stem(path):
    return os.path.splitext(path)[0]


def plan_moves(files):
    """Old path -> new path for every file that has to move."""
    game_files = [path for path in files if path.startswith("game/") and path.endswith((".h", ".cpp"))]
    known = set(game_files)
    cores = core_folders() | {os.path.basename(BASE), os.path.basename(LINKS)}

    def in_group(path):
        group = group_of(path)
        return group is not None and group not in cores

    # Root files that belong to the game object: game.h, what includes it, what defines Game:: members.
    def of_the_game(path):
        return path == "game/game.h" or "game/game.h" in includes(path) or defines_game_members(path)

    root = [path for path in game_files if is_root(path)]
    staying = {path for path in root if of_the_game(path)}
    # A header goes with its source, unless a folder under game/ includes it: what the groups and core folders see
    # is the core's contract and lives in game/base even where the game object implements it.
    seen_from_folders = {header for path in game_files if not is_root(path) for header in includes(path)}
    staying_stems = {stem(path) for path in staying}
    to_base = set()
    for path in root:
        if path in staying:
            continue
        if path.endswith(".h") and stem(path) in staying_stems and path not in seen_from_folders:
            staying.add(path)
            continue
        to_base.add(path)

    # The groups' interfaces, wherever a group keeps them.
    to_links = {path for path in game_files if in_group(path) and path.endswith("_links.h")}

    # Whatever base and links include from the root or a group comes along, base first (links may use base).
    def close(start, target):
        queue = sorted(start)
        while queue:
            for header in includes(queue.pop()):
                if header not in known or header in to_base or header in target:
                    continue
                if is_root(header):
                    if header in staying:
                        raise ReshapeError(f"{header} belongs to the game object but the core's contract needs it")
                    target.add(header)
                    queue.append(header)
                elif in_group(header):
                    target.add(header)
                    queue.append(header)

    close(to_base, to_base)
    to_links -= to_base
    close(to_links, to_links)
    to_links -= to_base

    # A group's source of a header that moved goes along with it where it needs nothing of a group: the type and
    # its helpers stay together. A source that still needs its group stays there.
    def shared_at(header):
        return header in to_base or header in to_links or (header.startswith(("game/base/", "game/links/")))

    by_name = {}
    for path in game_files:
        if path.endswith(".h") and shared_at(path):
            by_name.setdefault(os.path.basename(path), []).append(path)
    for path in game_files:
        own_header = stem(path) + ".h"
        if not (path.endswith(".cpp") and in_group(path)) or (own_header in known and not shared_at(own_header)):
            continue
        headers = by_name.get(os.path.basename(stem(path)) + ".h", [])
        if len(headers) != 1:
            continue
        needs = [header for header in includes(path) if header in known and not is_root(header)]
        if not all(shared_at(header) or not in_group(header) for header in needs):
            continue
        header = headers[0]
        into_base = header in to_base or header.startswith("game/base/")
        if into_base and any(h in to_links or h.startswith("game/links/") for h in needs):
            continue
        (to_base if into_base else to_links).add(path)

    moves = {}
    # The game object's source of a contract that moved to game/base is the game's side of it: it keeps its place
    # under a name of its own, so that the contract's header and the game's source are not taken for one pair.
    moved_stems = {stem(os.path.basename(path)) for path in to_base if path.endswith(".h") and is_root(path)}
    for path in sorted(staying):
        if path.endswith(".cpp") and stem(os.path.basename(path)) in moved_stems:
            moves[path] = f"game/game_{os.path.basename(path)}"
    for folder, paths in ((BASE, to_base), (LINKS, to_links)):
        for path in sorted(paths):
            destination = f"{folder}/{os.path.basename(path)}"
            if destination != path:
                moves[path] = destination
    targets = {}
    for old, new in moves.items():
        if new in targets or (os.path.exists(new) and new not in moves):
            raise ReshapeError(f"{old} and {targets.get(new, new)} would both become {new}")
        targets[new] = old
    # A base file must not need links: links sit above base.
    for path in to_base:
        for header in includes(path):
            if header in to_links:
                raise ReshapeError(f"{path} (core base) includes {header} (a group's interface)")
    return moves, cores


def dangling_includes(files, moves):
    """Includes of a file that an earlier run moved (written meanwhile on another branch): old path -> new path."""
    after = {moves.get(path, path) for path in files}
    moved_here = {}
    for path in after:
        if path.startswith((BASE + "/", LINKS + "/")):
            moved_here.setdefault(os.path.basename(path), []).append(path)
    found = {}
    for path in files:
        if not path.endswith(SOURCE_SUFFIXES):
            continue
        for header in includes(path):
            if header in after or header in moves or os.path.exists(header):
                continue
            candidates = moved_here.get(os.path.basename(header), [])
            if len(candidates) == 1:
                found[header] = candidates[0]
    return found


def rewrite_includes(files, moves):
    changed = []
    for path in files:
        if not path.endswith(SOURCE_SUFFIXES):
            continue
        text = read(path)
        new_text = INCLUDE.sub(lambda m: m.group(1) + moves.get(m.group(2), m.group(2)) + m.group(3), text)
        if new_text != text:
            with open(path, "w", encoding="utf-8") as file:
                file.write(new_text)
            changed.append(path)
    return changed


def update_core_folders(cores):
    text = read(WALL_TEST)
    match = CORE_FOLDERS.search(text)
    listed = re.findall(r'"([a-z_]+)"', match.group(2))
    wanted = listed + sorted(cores - set(listed))
    if wanted == listed:
        return False
    body = ", ".join(f'"{name}"' for name in wanted)
    with open(WALL_TEST, "w", encoding="utf-8") as file:
        file.write(text[: match.start()] + match.group(1) + body + match.group(3) + text[match.end() :])
    return True


def main():
    dry_run = "--dry-run" in sys.argv[1:]
    os.chdir(git("rev-parse", "--show-toplevel").strip())
    files = tracked_files()
    moves, cores = plan_moves(files)
    for old, new in sorted(moves.items()):
        print(f"{old} -> {new}")
    if dry_run:
        return 0
    for folder in (BASE, LINKS):
        os.makedirs(folder, exist_ok=True)
    rewrites = {**dangling_includes(files, moves), **moves}
    for old, new in sorted(moves.items()):
        git("mv", old, new)
    files = [moves.get(path, path) for path in files]
    changed = rewrite_includes(files, rewrites)
    if update_core_folders(cores):
        changed.append(WALL_TEST)
    formattable = [path for path in changed if path.endswith((".h", ".cpp"))]
    if formattable and shutil.which("clang-format"):
        for start in range(0, len(formattable), 200):
            subprocess.run(["clang-format", "-i", *formattable[start : start + 200]], check=True)
    print(f"{len(moves)} files moved, {len(changed)} files rewritten")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except ReshapeError as error:
        print(f"reshape_game_folders: {error}", file=sys.stderr)
        sys.exit(1)
