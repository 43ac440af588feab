#!/usr/bin/python3
"""Fails when a text of the game has no English, or when the English file keeps a text the
game no longer has: lupdate reads the sources into a copy of the translation file, and
every message must come out finished, and lrelease must compile all of them.

usage: translations.py LUPDATE LRELEASE SOURCE_DIR TS_FILE
"""
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

# Where the game's texts live; the tools and the tests have none to translate.
SOURCE_FOLDERS = ["app", "about", "board", "game", "help", "records", "toolkit"]


def main():
    lupdate, lrelease, source, committed = sys.argv[1:5]
    with tempfile.TemporaryDirectory() as work:
        ts = os.path.join(work, os.path.basename(committed))
        shutil.copyfile(committed, ts)
        folders = [os.path.join(source, f) for f in SOURCE_FOLDERS if os.path.isdir(os.path.join(source, f))]
        run = subprocess.run([lupdate, "-I", source, "-locations", "none", *folders, "-ts", ts],
                             capture_output=True, text=True)
        if run.returncode != 0:
            print(f"lupdate failed ({run.returncode}):\n{run.stdout}{run.stderr}")
            return 1
        faults = []
        for context in ET.parse(ts).getroot().iter("context"):
            name = context.findtext("name")
            for message in context.iter("message"):
                translation = message.find("translation")
                kind = translation.get("type") if translation is not None else "missing"
                text = message.findtext("source").splitlines()[0]
                # A text with a count has a form for each English number (one, other).
                forms = [translation.text] if translation is not None and message.get("numerus") != "yes" \
                    else [form.text for form in translation.iter("numerusform")] if translation is not None else []
                if kind in ("unfinished", "missing") or not forms or not all((f or "").strip() for f in forms):
                    faults.append(f"{name}: no English for \"{text}\"")
                elif kind in ("obsolete", "vanished"):
                    faults.append(f"{name}: \"{text}\" is no longer in the game ({kind})")
        qm = os.path.join(work, "out.qm")
        run = subprocess.run([lrelease, ts, "-qm", qm], capture_output=True, text=True)
        report = run.stdout + run.stderr
        if run.returncode != 0 or "Ignored" in report or " 0 unfinished" not in report:
            faults.append(f"lrelease: {report.strip()}")
        for fault in faults:
            print(fault)
        print(f"{len(faults)} faults in {os.path.basename(committed)}")
        return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
