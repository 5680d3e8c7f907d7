#!/usr/bin/python3
"""Writes the DXF drawings that framelab's import tests read, with a real DXF
writer (Debian's python3-ezdxf), in the R12 and R2000 formats. The output is
committed under tests/framelab/fixtures/dxf/, so the tests need no Python;
run this only to change the drawings.

Each drawing is a small frame: two beams on layer "Vigas" (red, dashed), three
columns on layer "Pilares" (green), a tie on layer "Ligações" (a name beyond ASCII), a circle and a text on "Textos", one beam drawn
with its own colour, line type and (R2000) line weight, and a block "Detalhe"
holding a line on "Vigas" that is inserted once: a line of a block
definition is not a line of the drawing.
"""
import pathlib
import sys

import ezdxf

OUT = pathlib.Path(__file__).resolve().parent.parent / "tests" / "framelab" / "fixtures" / "dxf"


def frame(version: str) -> ezdxf.document.Drawing:
    doc = ezdxf.new(version, setup=True)  # setup: the standard line types
    doc.layers.add("Vigas", color=1, linetype="DASHED")
    doc.layers.add("Pilares", color=3)
    doc.layers.add("Ligações", color=5)
    doc.layers.add("Textos", color=7)

    block = doc.blocks.new(name="Detalhe")
    block.add_line((10, 10), (20, 20), dxfattribs={"layer": "Vigas"})

    msp = doc.modelspace()
    msp.add_line((0, 3), (4, 3), dxfattribs={"layer": "Vigas"})
    beam = {"layer": "Vigas", "color": 2, "linetype": "CENTER"}
    if version != "R12":
        beam["lineweight"] = 50
    msp.add_line((4, 3, 0), (8, 3, 0), dxfattribs=beam)
    for x in (0, 4, 8):
        msp.add_line((x, 0), (x, 3), dxfattribs={"layer": "Pilares"})
    msp.add_line((0, 0), (4, 3), dxfattribs={"layer": "Ligações"})
    msp.add_circle((4, 1.5), 0.5, dxfattribs={"layer": "Textos"})
    msp.add_text("Pórtico", dxfattribs={"layer": "Textos", "height": 0.3}).set_placement((0, 4))
    msp.add_blockref("Detalhe", (0, 0))
    return doc


def main() -> int:
    OUT.mkdir(parents=True, exist_ok=True)
    for version, name in (("R12", "frame-r12.dxf"), ("R2000", "frame-r2000.dxf")):
        frame(version).saveas(OUT / name)
        print(OUT / name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
