#!/usr/bin/python3
"""Writes framelab/core/DxfCodePages.cpp: the upper halves (bytes 80-FF) of the
Windows code pages that a DXF drawing up to version 2004 may name in its
header ($DWGCODEPAGE ANSI_874, ANSI_1250 .. ANSI_1258), taken from Python's
codecs. Qt knows them only when it is built with ICU; with these tables they
read alike on every build. The lower halves are ASCII in all.
A byte that a page leaves undefined reads as the replacement character
U+FFFD: the drawing is broken there, and the name cannot become a group. The
output is committed, so the build needs no Python; run this only to change the tables.
"""
import pathlib
import sys

PAGES = (874, 1250, 1251, 1253, 1254, 1255, 1256, 1257, 1258)
OUT = pathlib.Path(__file__).resolve().parent.parent / "framelab" / "core" / "DxfCodePages.cpp"


def upper_half(page: int) -> list:
    codes = []
    for byte in range(0x80, 0x100):
        try:
            text = bytes([byte]).decode(f"cp{page}")
        except UnicodeDecodeError:
            text = "\ufffd"
        assert len(text) == 1 and ord(text) <= 0xFFFF, (page, byte)
        codes.append(ord(text))
    return codes


def main() -> int:
    out = [
        "// Written by tools/make-dxf-code-pages.py from Python's codecs; do not edit.",
        '#include "framelab/core/DxfCodePages.h"',
        "",
        "namespace framelab {",
        "",
        "namespace {",
        "",
    ]
    for page in PAGES:
        codes = upper_half(page)
        out.append(f"constexpr char16_t kCp{page}[128] = {{")
        for row in range(0, 128, 8):
            out.append("    " + " ".join(f"0x{c:04X}," for c in codes[row:row + 8]))
        out.append("};")
        out.append("")
    out.append("}  // namespace")
    out.append("")
    out.append("const char16_t* dxfCodePageUpperHalf(int page) {")
    out.append("  switch (page) {")
    for page in PAGES:
        out.append(f"    case {page}:")
        out.append(f"      return kCp{page};")
    out.append("    default:")
    out.append("      return nullptr;")
    out.append("  }")
    out.append("}")
    out.append("")
    out.append("}  // namespace framelab")
    OUT.write_text("\n".join(out) + "\n", encoding="ascii")
    print(OUT)
    return 0


if __name__ == "__main__":
    sys.exit(main())
