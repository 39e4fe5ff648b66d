#!/usr/bin/env python3
"""Writes raw RGBA bytes (rows from the top) as a PNG file.
Usage: rgba-to-png.py WIDTH HEIGHT IN.rgba OUT.png"""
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
    with open(sys.argv[4], "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
