#!/usr/bin/python3
"""Writes framelab's tool-button pictures, framelab/pictures/toolbar/*.svg,
from the 16 x 16 pictures the buttons must show, tests/framelab/fixtures/
toolbar/*.png (one per button, named by the button). Each SVG fills whole
pixels with axis-aligned rectangles, so a renderer that smooths edges still
gives the PNG pixel for pixel at 16 x 16 and stays sharp at every multiple.
The output is committed, so the build needs no Python; run this only after
changing a PNG.
"""
import pathlib
import struct
import sys
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "tests" / "framelab" / "fixtures" / "toolbar"
OUT = ROOT / "framelab" / "pictures" / "toolbar"


def read_png(path: pathlib.Path) -> list:
    """Rows of (r, g, b, a) of an 8-bit RGB or RGBA PNG without interlace."""
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos : pos + 8])
        body = data[pos + 8 : pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA without interlace")
    bpp = 4 if colour == 6 else 3
    raw, stride = zlib.decompress(idat), width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up, corner = prev[i], prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x * bpp : x * bpp + 3]) + ((line[x * bpp + 3],) if bpp == 4 else (255,)) for x in range(width)])
        prev = line
    return rows


def rectangles(rows: list, colour: tuple) -> list:
    """Covers the pixels of one colour with rectangles, each as wide as its
    first row runs and then as deep as the same run repeats."""
    height, width = len(rows), len(rows[0])
    done = [[False] * width for _ in range(height)]
    found = []
    for y in range(height):
        for x in range(width):
            if done[y][x] or rows[y][x] != colour:
                continue
            w = 1
            while x + w < width and rows[y][x + w] == colour and not done[y][x + w]:
                w += 1
            h = 1
            while y + h < height and all(rows[y + h][x + i] == colour and not done[y + h][x + i] for i in range(w)):
                h += 1
            for j in range(h):
                for i in range(w):
                    done[y + j][x + i] = True
            found.append((x, y, w, h))
    return found


def svg(rows: list) -> str:
    height, width = len(rows), len(rows[0])
    colours = []
    for row in rows:
        for c in row:
            if c[3] != 0 and c not in colours:
                colours.append(c)
    lines = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}" shape-rendering="crispEdges">'
    ]
    for c in colours:
        if c[3] != 255:
            raise ValueError("a picture with partly transparent pixels")
        lines.append(f'  <g fill="#{c[0]:02x}{c[1]:02x}{c[2]:02x}">')
        for x, y, w, h in rectangles(rows, c):
            lines.append(f'    <rect x="{x}" y="{y}" width="{w}" height="{h}"/>')
        lines.append("  </g>")
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def main() -> int:
    OUT.mkdir(parents=True, exist_ok=True)
    for png in sorted(SRC.glob("*.png")):
        (OUT / (png.stem + ".svg")).write_text(svg(read_png(png)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
