#!/usr/bin/env python3
"""Writes the shipped swatch library data files into resources/Swatch Libraries/.

Each file is a property list whose root holds "Color Names" (library order) and "Color Info" (one record
per name with "Red", "Green", "Blue" from 0 to 255 and, where known, CIELAB "L", "a", "b").

    tools/make_swatch_libraries.py [--data DIR] [--out DIR] [--format binary|xml]

DIR for --data holds pantone-solid-coated.tsv and pantone-solid-uncoated.tsv (name, red, green, blue,
tab-separated; lines starting with # are comments); it defaults to ../shared/data relative to the
project folder. Standard library only.
"""

import argparse
import os
import plistlib
import sys

PROJECT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# CSS Color Module Level 4 named colours (without "transparent"), both Gray and Grey spellings.
CSS_NAMED_COLORS = [
    ("AliceBlue", "F0F8FF"), ("AntiqueWhite", "FAEBD7"), ("Aqua", "00FFFF"), ("Aquamarine", "7FFFD4"),
    ("Azure", "F0FFFF"), ("Beige", "F5F5DC"), ("Bisque", "FFE4C4"), ("Black", "000000"),
    ("BlanchedAlmond", "FFEBCD"), ("Blue", "0000FF"), ("BlueViolet", "8A2BE2"), ("Brown", "A52A2A"),
    ("BurlyWood", "DEB887"), ("CadetBlue", "5F9EA0"), ("Chartreuse", "7FFF00"), ("Chocolate", "D2691E"),
    ("Coral", "FF7F50"), ("CornflowerBlue", "6495ED"), ("Cornsilk", "FFF8DC"), ("Crimson", "DC143C"),
    ("Cyan", "00FFFF"), ("DarkBlue", "00008B"), ("DarkCyan", "008B8B"), ("DarkGoldenrod", "B8860B"),
    ("DarkGray", "A9A9A9"), ("DarkGreen", "006400"), ("DarkGrey", "A9A9A9"), ("DarkKhaki", "BDB76B"),
    ("DarkMagenta", "8B008B"), ("DarkOliveGreen", "556B2F"), ("DarkOrange", "FF8C00"),
    ("DarkOrchid", "9932CC"), ("DarkRed", "8B0000"), ("DarkSalmon", "E9967A"), ("DarkSeaGreen", "8FBC8F"),
    ("DarkSlateBlue", "483D8B"), ("DarkSlateGray", "2F4F4F"), ("DarkSlateGrey", "2F4F4F"),
    ("DarkTurquoise", "00CED1"), ("DarkViolet", "9400D3"), ("DeepPink", "FF1493"),
    ("DeepSkyBlue", "00BFFF"), ("DimGray", "696969"), ("DimGrey", "696969"), ("DodgerBlue", "1E90FF"),
    ("FireBrick", "B22222"), ("FloralWhite", "FFFAF0"), ("ForestGreen", "228B22"), ("Fuchsia", "FF00FF"),
    ("Gainsboro", "DCDCDC"), ("GhostWhite", "F8F8FF"), ("Gold", "FFD700"), ("Goldenrod", "DAA520"),
    ("Gray", "808080"), ("Green", "008000"), ("GreenYellow", "ADFF2F"), ("Grey", "808080"),
    ("Honeydew", "F0FFF0"), ("HotPink", "FF69B4"), ("IndianRed", "CD5C5C"), ("Indigo", "4B0082"),
    ("Ivory", "FFFFF0"), ("Khaki", "F0E68C"), ("Lavender", "E6E6FA"), ("LavenderBlush", "FFF0F5"),
    ("LawnGreen", "7CFC00"), ("LemonChiffon", "FFFACD"), ("LightBlue", "ADD8E6"),
    ("LightCoral", "F08080"), ("LightCyan", "E0FFFF"), ("LightGoldenrodYellow", "FAFAD2"),
    ("LightGray", "D3D3D3"), ("LightGreen", "90EE90"), ("LightGrey", "D3D3D3"), ("LightPink", "FFB6C1"),
    ("LightSalmon", "FFA07A"), ("LightSeaGreen", "20B2AA"), ("LightSkyBlue", "87CEFA"),
    ("LightSlateGray", "778899"), ("LightSlateGrey", "778899"), ("LightSteelBlue", "B0C4DE"),
    ("LightYellow", "FFFFE0"), ("Lime", "00FF00"), ("LimeGreen", "32CD32"), ("Linen", "FAF0E6"),
    ("Magenta", "FF00FF"), ("Maroon", "800000"), ("MediumAquamarine", "66CDAA"),
    ("MediumBlue", "0000CD"), ("MediumOrchid", "BA55D3"), ("MediumPurple", "9370DB"),
    ("MediumSeaGreen", "3CB371"), ("MediumSlateBlue", "7B68EE"), ("MediumSpringGreen", "00FA9A"),
    ("MediumTurquoise", "48D1CC"), ("MediumVioletRed", "C71585"), ("MidnightBlue", "191970"),
    ("MintCream", "F5FFFA"), ("MistyRose", "FFE4E1"), ("Moccasin", "FFE4B5"), ("NavajoWhite", "FFDEAD"),
    ("Navy", "000080"), ("OldLace", "FDF5E6"), ("Olive", "808000"), ("OliveDrab", "6B8E23"),
    ("Orange", "FFA500"), ("OrangeRed", "FF4500"), ("Orchid", "DA70D6"), ("PaleGoldenrod", "EEE8AA"),
    ("PaleGreen", "98FB98"), ("PaleTurquoise", "AFEEEE"), ("PaleVioletRed", "DB7093"),
    ("PapayaWhip", "FFEFD5"), ("PeachPuff", "FFDAB9"), ("Peru", "CD853F"), ("Pink", "FFC0CB"),
    ("Plum", "DDA0DD"), ("PowderBlue", "B0E0E6"), ("Purple", "800080"), ("RebeccaPurple", "663399"),
    ("Red", "FF0000"), ("RosyBrown", "BC8F8F"), ("RoyalBlue", "4169E1"), ("SaddleBrown", "8B4513"),
    ("Salmon", "FA8072"), ("SandyBrown", "F4A460"), ("SeaGreen", "2E8B57"), ("Seashell", "FFF5EE"),
    ("Sienna", "A0522D"), ("Silver", "C0C0C0"), ("SkyBlue", "87CEEB"), ("SlateBlue", "6A5ACD"),
    ("SlateGray", "708090"), ("SlateGrey", "708090"), ("Snow", "FFFAFA"), ("SpringGreen", "00FF7F"),
    ("SteelBlue", "4682B4"), ("Tan", "D2B48C"), ("Teal", "008080"), ("Thistle", "D8BFD8"),
    ("Tomato", "FF6347"), ("Turquoise", "40E0D0"), ("Violet", "EE82EE"), ("Wheat", "F5DEB3"),
    ("White", "FFFFFF"), ("WhiteSmoke", "F5F5F5"), ("Yellow", "FFFF00"), ("YellowGreen", "9ACD32"),
]

# sRGB (linear) to XYZ relative to D50, Bradford-adapted, and the D50 white.
SRGB_TO_XYZ_D50 = (
    (0.4360747, 0.3850649, 0.1430804),
    (0.2225045, 0.7168786, 0.0606169),
    (0.0139322, 0.0971045, 0.7141733),
)
WHITE_D50 = (0.96422, 1.0, 0.82521)
EPSILON = 216.0 / 24389.0
KAPPA = 24389.0 / 27.0


def _linear(c8):
    c = c8 / 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def _f(t):
    return t ** (1.0 / 3.0) if t > EPSILON else (KAPPA * t + 16.0) / 116.0


def lab_from_rgb8(r, g, b):
    """CIELAB (D50) of an sRGB colour given as 0-255 integers, rounded to 2 decimals."""
    rgb = (_linear(r), _linear(g), _linear(b))
    xyz = [sum(m * c for m, c in zip(row, rgb)) for row in SRGB_TO_XYZ_D50]
    fx, fy, fz = (_f(v / w) for v, w in zip(xyz, WHITE_D50))
    lab = (116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz))
    return tuple(round(v, 2) + 0.0 for v in lab)  # + 0.0 turns -0.0 into 0.0


def _record(r, g, b, with_lab):
    rec = {"Red": r, "Green": g, "Blue": b}
    if with_lab:
        rec["L"], rec["a"], rec["b"] = lab_from_rgb8(r, g, b)
    return rec


def web_safe_colors():
    steps = range(0, 256, 51)
    names, info = [], {}
    for r in steps:
        for g in steps:
            for b in steps:
                name = "%02X%02X%02X" % (r, g, b)
                names.append(name)
                info[name] = _record(r, g, b, True)
    assert len(names) == 216
    return names, info


def html_colors():
    if len(CSS_NAMED_COLORS) != 148:
        raise SystemExit("the CSS named colour table has %d entries, not 148" % len(CSS_NAMED_COLORS))
    ordered = sorted(CSS_NAMED_COLORS, key=lambda item: item[0].lower())
    names, info = [], {}
    for name, hexa in ordered:
        if name in info:
            raise SystemExit("duplicate CSS colour name %s" % name)
        r, g, b = (int(hexa[i:i + 2], 16) for i in (0, 2, 4))
        names.append(name)
        info[name] = _record(r, g, b, True)
    return names, info


def tsv_colors(path, expected):
    names, info = [], {}
    try:
        f = open(path, encoding="utf-8")
    except OSError as e:
        raise SystemExit("cannot read %s (%s); give the folder of the PANTONE tables with --data" % (path, e.strerror))
    with f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\r\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != 4:
                raise SystemExit("%s:%d: expected name and three components" % (path, number))
            name = fields[0].strip()
            try:
                r, g, b = (int(v) for v in fields[1:])
            except ValueError:
                raise SystemExit("%s:%d: components must be integers" % (path, number))
            if not name or name in info or not all(0 <= v <= 255 for v in (r, g, b)):
                raise SystemExit("%s:%d: empty or repeated name, or a component outside 0-255" % (path, number))
            names.append(name)
            info[name] = _record(r, g, b, False)
    if len(names) != expected:
        raise SystemExit("%s: %d colours, expected %d" % (path, len(names), expected))
    return names, info


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--data", default=os.path.join(PROJECT, "..", "shared", "data"),
                        help="folder of the PANTONE tables (default: ../shared/data from the project)")
    parser.add_argument("--out", default=os.path.join(PROJECT, "resources", "Swatch Libraries"))
    parser.add_argument("--format", choices=("binary", "xml"), default="binary",
                        help="property-list format of the written files (binary loads faster)")
    args = parser.parse_args()

    libraries = [
        ("PANTONE\u00ae solid coated", tsv_colors(os.path.join(args.data, "pantone-solid-coated.tsv"), 1729)),
        ("PANTONE\u00ae solid uncoated", tsv_colors(os.path.join(args.data, "pantone-solid-uncoated.tsv"), 1729)),
        ("Web Safe Colors", web_safe_colors()),
        ("HTML Colors", html_colors()),
    ]
    fmt = plistlib.FMT_BINARY if args.format == "binary" else plistlib.FMT_XML
    os.makedirs(args.out, exist_ok=True)
    for identifier, (names, info) in libraries:
        path = os.path.join(args.out, identifier + ".plist")
        tmp = path + ".tmp"
        with open(tmp, "wb") as f:
            plistlib.dump({"Color Names": names, "Color Info": info}, f, fmt=fmt, sort_keys=True)
        os.replace(tmp, path)
        print("%s: %d colours" % (identifier, len(names)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
