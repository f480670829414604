#!/usr/bin/env python3
"""Fills a project made by `tavo new` with generated pages for the build benchmark.

Usage: makeproject.py PROJECT_DIR NAME PAGES PICTURE_DIR TEMPLATES
PICTURE_DIR holds 000.bmp, 001.bmp, ...; page k uses picture k modulo their count.
TEMPLATES is a file of saved control lines (one per kind, as `tavo add-control` prints them);
each page gets 60 touch controls and 60 display variables laid out on a grid.
"""
import os
import re
import shutil
import struct
import sys


def archive_string(data: bytes) -> bytes:
    if len(data) < 255:
        return bytes([len(data)]) + data
    if len(data) < 0xFFFE:
        return b"\xff" + struct.pack("<H", len(data)) + data
    return b"\xff\xff\xff" + struct.pack("<I", len(data)) + data


def archive_count(n: int) -> bytes:
    return struct.pack("<H", n) if n < 0xFFFF else b"\xff\xff" + struct.pack("<I", n)


def place(template: bytes, left: int, top: int, width: int, height: int, page: int) -> bytes:
    keyword, rest = template.rstrip(b";").split(b":", 1)
    fields = rest.split(b",")
    fields[0:4] = [b"%f" % left, b"%f" % top, b"%f" % (left + width), b"%f" % (top + height)]
    # The page number is field 10 of touch controls and field 7 of display variables.
    fields[10 if keyword == b"basic" else 7] = b"%d" % page
    return keyword + b":" + b",".join(fields) + b";"


def main() -> None:
    folder, name, pages, pictures, templates_path = sys.argv[1:6]
    pages = int(pages)
    sources = sorted(f for f in os.listdir(pictures) if f.endswith(".bmp"))
    templates = [line.strip().encode() for line in open(templates_path) if line.strip()]
    touch = [t for t in templates if t.startswith(b"basic:")]
    variables = [t for t in templates if not t.startswith(b"basic:")]

    lines = []
    records = b""
    for page in range(pages):
        picture = f"{page}.bmp"
        shutil.copyfile(os.path.join(pictures, sources[page % len(sources)]),
                        os.path.join(folder, "IMAGE", picture))
        lines.append(b"paper:800,480;")
        for i in range(60):  # touch controls: 10 x 6 cells of 80 x 40 in the upper half
            lines.append(place(touch[0], i % 10 * 80, i // 10 * 40, 70, 30, page))
        for i in range(60 if variables else 0):  # display variables in the lower half
            lines.append(place(variables[i % len(variables)], i % 10 * 80, 240 + i // 10 * 40, 70, 30, page))
        records += archive_string(picture.encode()) + struct.pack("<i", page)

    data = archive_count(len(lines)) + b"".join(archive_string(l) for l in lines)
    data += struct.pack("<Iiii", 0x43171019, 800, 480, pages) + records
    data += archive_count(0) * 3
    with open(os.path.join(folder, name + ".nx"), "wb") as out:
        out.write(data)


if __name__ == "__main__":
    main()
