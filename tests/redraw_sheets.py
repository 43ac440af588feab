#!/usr/bin/python3
"""Redraws every picture with the generator into a fresh directory and compares it with
the committed one, pixel for pixel, at every scale: a change to the generator or to the
geometry it draws from shows here before it reaches a player.

usage: redraw_sheets.py GENERATOR ASSETS_DIR
"""
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageChops


def pictures(root):
    return {os.path.relpath(os.path.join(folder, name), root)
            for folder, _, names in os.walk(root) for name in names if name.endswith(".png")}


def first_difference(committed, drawn):
    if committed.size != drawn.size:
        return f"size {drawn.size}, committed {committed.size}"
    # getbbox() of an RGBA picture looks at its alpha alone, which two opaque pictures
    # share: each channel is asked on its own.
    boxes = [box for box in (band.getbbox() for band in ImageChops.difference(committed, drawn).split()) if box]
    if not boxes:
        return None
    box = (min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes))
    for y in range(box[1], box[3]):
        for x in range(box[0], box[2]):
            if committed.getpixel((x, y)) != drawn.getpixel((x, y)):
                return f"pixel ({x}, {y}) is {drawn.getpixel((x, y))}, committed {committed.getpixel((x, y))}"
    return None


def main():
    generator, assets = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as out:
        run = subprocess.run([generator, out], capture_output=True, text=True)
        if run.returncode != 0:
            print(f"the generator failed ({run.returncode}):\n{run.stderr}")
            return 1
        drawn, committed = pictures(out), pictures(assets)
        faults = [f"{name}: drawn but not committed" for name in sorted(drawn - committed)]
        faults += [f"{name}: committed but no longer drawn" for name in sorted(committed - drawn)]
        for name in sorted(drawn & committed):
            # Modes first, so that a picture gaining alpha or a palette differs too.
            new = Image.open(os.path.join(out, name))
            old = Image.open(os.path.join(assets, name))
            if new.mode != old.mode:
                faults.append(f"{name}: mode {new.mode}, committed {old.mode}")
                continue
            difference = first_difference(old.convert("RGBA"), new.convert("RGBA"))
            if difference:
                faults.append(f"{name}: {difference}")
        for fault in faults:
            print(fault)
        print(f"{len(drawn)} pictures redrawn, {len(faults)} differ")
        return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
