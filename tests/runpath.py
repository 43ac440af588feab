#!/usr/bin/python3
"""Checks the library search paths baked into ELF executables.

An empty RUNPATH or RPATH entry means the current directory to the loader, and
a relative one means a directory relative to it: either lets a library dropped
in whatever folder the player stands in be loaded into the game.

usage: runpath.py [--none] PATH...
  Every ELF file under each PATH (a file or a folder) is checked. With --none
  (an installed game) no RUNPATH or RPATH may be present at all; without it
  every entry must be an absolute path. Fails when it finds no ELF file.
"""
import os
import subprocess
import sys


def elf_files(path):
    candidates = [path] if os.path.isfile(path) else (
        os.path.join(folder, name) for folder, _, names in os.walk(path) for name in names)
    for candidate in candidates:
        if os.path.isfile(candidate) and not os.path.islink(candidate):
            with open(candidate, "rb") as file:
                if file.read(4) == b"\x7fELF":
                    yield candidate


def search_paths(elf):
    """(tag, [entries]) for each RUNPATH and RPATH in the dynamic section."""
    dynamic = subprocess.run(["readelf", "-d", "-W", elf], check=True, capture_output=True, text=True).stdout
    for line in dynamic.splitlines():
        for tag in ("RUNPATH", "RPATH"):
            if f"({tag})" in line:
                value = line.split("[", 1)[1].rsplit("]", 1)[0]
                yield tag, value.split(":")


def faults(elf, none_allowed):
    for tag, entries in search_paths(elf):
        if none_allowed:
            yield f"{elf}: {tag} {':'.join(entries)!r}, where an installed game needs none"
        elif any(not entry.startswith("/") for entry in entries):
            yield f"{elf}: {tag} {':'.join(entries)!r} has an empty or relative entry"


def main(args):
    none_allowed = args[:1] == ["--none"]
    paths = args[1:] if none_allowed else args
    elves = [elf for path in paths for elf in elf_files(path)]
    if not elves:
        print(f"no ELF file under {' '.join(paths)}")
        return 1
    found = [fault for elf in elves for fault in faults(elf, none_allowed)]
    print("\n".join(found) if found else f"{len(elves)} ELF files, no unsafe search path")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
