#!/usr/bin/python3
"""Font files for the font-folder tests, made from Debian's FreeFont faces.

Each file holds the glyphs the tests draw ("Hg") of one FreeFont face under a
family name of its own, style Regular, so that the PDF library knows it by
that family name alone. Two files may share a family name with different
faces behind it. Usage: make_test_fonts.py OUTPUT_FOLDER
"""
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

FREEFONT = "/usr/share/fonts/truetype/freefont"
MONO = os.path.join(FREEFONT, "FreeMono.ttf")
SERIF = os.path.join(FREEFONT, "FreeSerif.ttf")

# Output file (".ttc" makes a collection of that one face), family, source.
FONTS = [
    ("TwinA-Mono.ttf", "TwinA", MONO),
    ("TwinA-Serif.ttf", "TwinA", SERIF),
    ("TwinB-Mono.ttf", "TwinB", MONO),
    ("TwinB-Serif.ttf", "TwinB", SERIF),
    ("EndUpperTtf.ttf", "EndUpperTtf", MONO),
    ("EndLowerOtf.ttf", "EndLowerOtf", MONO),
    ("EndMixedTtc.ttc", "EndMixedTtc", MONO),
    ("EndFour.ttf", "EndFour", MONO),
    ("EndBackup.ttf", "EndBackup", MONO),
    ("EndFon.ttf", "EndFon", MONO),
    ("EndShort.ttf", "EndShort", MONO),
]


def make_face(source, family):
    font = TTFont(source)
    options = subset.Options()
    options.name_IDs = [1, 2, 4, 6]
    options.name_languages = ["*"]
    options.drop_tables += ["FFTM"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="Hg")
    subsetter.subset(font)
    names = font["name"]
    # Only the names the library could read a face name from, all alike.
    names.names = [record for record in names.names if record.nameID in (1, 4, 6)]
    for platform, encoding, language in ((1, 0, 0), (3, 1, 0x409)):
        names.setName(family, 1, platform, encoding, language)
        names.setName("Regular", 2, platform, encoding, language)
        names.setName(family, 4, platform, encoding, language)
        names.setName(family, 6, platform, encoding, language)
    return font


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for file_name, family, source in FONTS:
        face = make_face(source, family)
        path = os.path.join(folder, file_name)
        if file_name.endswith(".ttc"):
            collection = TTCollection()
            collection.fonts = [face]
            collection.save(path)
        else:
            face.save(path)


if __name__ == "__main__":
    main()
