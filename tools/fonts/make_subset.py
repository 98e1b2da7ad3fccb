#!/usr/bin/python3
"""Builds the shipped font: a subset of IPA P Gothic (Debian fonts-ipafont-gothic) with
kana, ASCII, Japanese punctuation, full-width forms and the kanji listed in glyphs.txt.

The IPA licence asks that a derived font carry a different name, so the name table is
rewritten. Run from anywhere:  /usr/bin/python3 tools/fonts/make_subset.py (Debian python3-fonttools)
"""
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SOURCE = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf"
OUT = os.path.join(ROOT, "assets", "fonts", "kivuto-gothic.ttf")
FAMILY = "Kivuto Gothic"

RANGES = [
    (0x0020, 0x007E),  # ASCII
    (0x00A0, 0x00FF),  # Latin-1 (accents, ×, ©)
    (0x2010, 0x2027),  # dashes, quotes, bullet, ellipsis
    (0x2190, 0x2193),  # arrows
    (0x2605, 0x2606),  # stars
    (0x2661, 0x2665),  # hearts
    (0x266A, 0x266B),  # notes
    (0x3000, 0x303F),  # Japanese punctuation and brackets
    (0x3041, 0x309F),  # hiragana
    (0x30A0, 0x30FF),  # katakana
    (0xFF01, 0xFF5E),  # full-width ASCII
    (0xFFFD, 0xFFFD),  # replacement character
]


def codepoints():
    cps = set()
    for lo, hi in RANGES:
        cps.update(range(lo, hi + 1))
    with open(os.path.join(HERE, "glyphs.txt"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                continue
            cps.update(ord(c) for c in line.strip())
    return sorted(cps)


def main():
    if not os.path.exists(SOURCE):
        sys.exit(f"missing {SOURCE}: apt-get install fonts-ipafont-gothic")
    font = TTFont(SOURCE)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.hinting = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=codepoints())
    subsetter.subset(font)
    names = font["name"]
    for rec in list(names.names):
        if rec.nameID in (1, 4, 16, 21):
            rec.string = FAMILY
        elif rec.nameID == 3:
            rec.string = FAMILY + " subset"
        elif rec.nameID == 6:
            rec.string = "KivutoGothic"
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    tmp = OUT + ".tmp"
    font.save(tmp)
    os.replace(tmp, OUT)
    print(f"{OUT}: {os.path.getsize(OUT)} bytes, {len(font.getGlyphOrder())} glyphs")


if __name__ == "__main__":
    main()
