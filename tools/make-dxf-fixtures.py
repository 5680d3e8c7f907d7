#!/usr/bin/python3
"""Writes the DXF drawings that framelab's import tests read, with a real DXF
writer (Debian's python3-ezdxf). The output is committed under
tests/framelab/fixtures/dxf/, so the tests need no Python; run this only to
change the drawings.

frame-r12.dxf and frame-r2000.dxf are a small frame: two beams on layer
"Vigas" (red, dashed), three columns on layer "Pilares" (green), a tie on
layer "Ligações" (a name beyond ASCII), a circle and a text on "Textos", one
beam drawn with its own colour, line type and (R2000) line weight, and a
block "Detalhe" holding a line on "Vigas" that is inserted once: a line of a
block definition is not a line of the drawing.

The others each hold what one kind of drawing brings (see the functions
below): text in another code page than 1252, layer names that code page 1252
cannot hold, lines of paper space and of inserted blocks, and the binary form.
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


def central_european(version: str) -> ezdxf.document.Drawing:
    """Written in code page 1250 ($DWGCODEPAGE ANSI_1250): a column on "Słupy"
    from (0, 0) to (0, 3) and a beam on "Łódź" from (0, 3) to (4, 3), whose
    names are bytes of that page, and a beam on "梁" from (4, 3) to (8, 3),
    which the page lacks and the writer puts as \\U+6881."""
    doc = ezdxf.new(version)
    doc.encoding = "cp1250"
    for name in ("Słupy", "Łódź", "梁"):
        doc.layers.add(name)
    msp = doc.modelspace()
    msp.add_line((0, 0), (0, 3), dxfattribs={"layer": "Słupy"})
    msp.add_line((0, 3), (4, 3), dxfattribs={"layer": "Łódź"})
    msp.add_line((4, 3), (8, 3), dxfattribs={"layer": "梁"})
    return doc


def unicode_names() -> ezdxf.document.Drawing:
    """Version 2018, UTF-8: one line on each of "Łódź", "梁" and "Vigas"."""
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    for k, name in enumerate(("Łódź", "梁", "Vigas")):
        doc.layers.add(name)
        msp.add_line((4 * k, 0), (4 * k + 4, 0), dxfattribs={"layer": name})
    return doc


def spaces() -> ezdxf.document.Drawing:
    """Version 2000. Model space: two beams on "Vigas", (0, 0)-(4, 0)-(8, 0).
    Paper space: a sheet frame of four lines on "Moldura" and one line on
    "Vigas". Block "Diagonal": a line on "Vigas". Block "Treliça": three lines
    on layer "0" (they show on the layer of the INSERT) and "Diagonal"
    inserted on "0". Inserted in model space: "Treliça" on "Vigas" once and as
    an array of 2 columns, "Diagonal" on "0" once. Shown on "Vigas" by the
    inserts: 4 + 8 + 1 = 13 lines; on "0": none."""
    doc = ezdxf.new("R2000")
    for name in ("Vigas", "Moldura"):
        doc.layers.add(name)
    diagonal = doc.blocks.new(name="Diagonal")
    diagonal.add_line((0, 0), (1, 1), dxfattribs={"layer": "Vigas"})
    truss = doc.blocks.new(name="Treliça")
    for a, b in (((0, 0), (1, 0)), ((1, 0), (1, 1)), ((1, 1), (0, 0))):
        truss.add_line(a, b, dxfattribs={"layer": "0"})
    truss.add_blockref("Diagonal", (0, 0), dxfattribs={"layer": "0"})

    msp = doc.modelspace()
    msp.add_line((0, 0), (4, 0), dxfattribs={"layer": "Vigas"})
    msp.add_line((4, 0), (8, 0), dxfattribs={"layer": "Vigas"})
    msp.add_blockref("Treliça", (0, 5), dxfattribs={"layer": "Vigas"})
    array = msp.add_blockref("Treliça", (0, 8), dxfattribs={"layer": "Vigas"})
    array.dxf.column_count = 2
    array.dxf.column_spacing = 2
    msp.add_blockref("Diagonal", (6, 5), dxfattribs={"layer": "0"})

    paper = doc.layout()  # the first sheet
    for a, b in (((0, 0), (297, 0)), ((297, 0), (297, 210)), ((297, 210), (0, 210)),
                 ((0, 210), (0, 0))):
        paper.add_line(a, b, dxfattribs={"layer": "Moldura"})
    paper.add_line((10, 10), (50, 10), dxfattribs={"layer": "Vigas"})
    return doc


def binary() -> ezdxf.document.Drawing:
    """Version 12 with one line on "Vigas", to be saved in the binary form."""
    doc = ezdxf.new("R12")
    doc.layers.add("Vigas")
    doc.modelspace().add_line((0, 0), (4, 0), dxfattribs={"layer": "Vigas"})
    return doc


def main() -> int:
    OUT.mkdir(parents=True, exist_ok=True)
    drawings = (
        ("frame-r12.dxf", frame("R12"), "asc"),
        ("frame-r2000.dxf", frame("R2000"), "asc"),
        ("cp1250-r2000.dxf", central_european("R2000"), "asc"),
        ("cp1250-r2004.dxf", central_european("R2004"), "asc"),
        ("names-r2018.dxf", unicode_names(), "asc"),
        ("spaces-r2000.dxf", spaces(), "asc"),
        ("binary-r12.dxf", binary(), "bin"),
    )
    for name, doc, fmt in drawings:
        doc.saveas(OUT / name, fmt=fmt)
        print(OUT / name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
