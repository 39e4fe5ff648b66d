#!/usr/bin/env python3
"""Writes raw RGBA bytes (rows from the top) as a PNG file, or as an icon file holding that PNG
when OUT ends in .ico (what browsers ask for as /favicon.ico).
Usage: rgba-to-png.py WIDTH HEIGHT IN.rgba OUT.png|OUT.ico"""
import struct
import sys
import zlib


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__.strip())
    w, h = int(sys.argv[1]), int(sys.argv[2])
    with open(sys.argv[3], "rb") as f:
        raw = f.read()
    if len(raw) != w * h * 4:
        sys.exit("rgba-to-png: %s has %d bytes, not %d x %d x 4" % (sys.argv[3], len(raw), w, h))
    rows = b"".join(b"\x00" + raw[y * w * 4:(y + 1) * w * 4] for y in range(h))
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    if sys.argv[4].endswith(".ico"):
        if w > 256 or h > 256:
            sys.exit("rgba-to-png: an icon file holds at most 256 x 256")
        # One image: the header, its directory entry (0 stands for 256), then the PNG itself.
        entry = struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(png), 6 + 16)
        png = struct.pack("<HHH", 0, 1, 1) + entry + png
    with open(sys.argv[4], "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
