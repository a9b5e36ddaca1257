#!/usr/bin/env python3
"""Checks the pictures tessel-demo --screenshot writes: the PNG, and beside it
the same picture as SVG, which must parse as SVG, hold the states' names as
text, and, drawn by another program (rsvg-convert) at the PNG's size, look
like the PNG.

    check-picture.py PATH/TO/tessel-demo OUT-DIR
"""
import os
import pathlib
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

SVG = "{http://www.w3.org/2000/svg}"


def main() -> int:
    program, out = sys.argv[1], pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    png, svg = out / "conversation.png", out / "conversation.svg"
    for stale in (png, svg):
        stale.unlink(missing_ok=True)
    environment = dict(os.environ, LANGUAGE="en")
    subprocess.run([program, "--screenshot", str(png), "--scenario", "Conversation", "--seed", "5",
                    "--count-ticks", "2000", "--speed", "max", "--long-run"],
                   check=True, env=environment, timeout=120)
    failures = []
    root = ElementTree.parse(svg).getroot()
    if root.tag != SVG + "svg":
        failures.append(f"the SVG's root is {root.tag}")
    texts = " ".join("".join(element.itertext()) for element in root.iter(SVG + "text"))
    for name in ("Mutual", "Silence", "Talking A", "Talking B", "Double", "Talk", "Conversation"):
        if name not in texts:
            failures.append(f"the SVG holds no text {name!r}")
    width, height = subprocess.run(["identify", "-format", "%w %h", str(png)], check=True,
                                   capture_output=True, text=True).stdout.split()
    drawn = out / "conversation-svg.png"
    subprocess.run(["rsvg-convert", "--width", width, "--height", height, "--output", str(drawn),
                    str(svg)], check=True)
    # Normalised root-mean-square difference of the two pictures: the same
    # drawing, antialiased and its text laid out by two programs.
    compared = subprocess.run(["compare", "-metric", "RMSE", str(png), str(drawn), "null:"],
                              capture_output=True, text=True)
    difference = float(compared.stderr.split("(")[1].rstrip(")"))
    if difference > 0.1:
        failures.append(f"the SVG, drawn, differs from the PNG by {difference:.3f}")
    for failure in failures:
        print("FAIL:", failure)
    print("PASS: the picture's SVG" if not failures else f"FAIL: {len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
