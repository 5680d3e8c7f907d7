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
below): text in another code page than 1252, single-byte or double-byte, or
in one that no converter knows, layer names that code page 1252 cannot hold,
lines of paper space (in one sheet or in several) and of inserted blocks, and
the binary form.

Run with the names of some drawings, it writes only those, so the others keep
their bytes.
"""
import io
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


def japanese() -> ezdxf.document.Drawing:
    """Version 2000 in code page 932 ($DWGCODEPAGE ANSI_932), double-byte: a
    beam on "梁" from (0, 3) to (4, 3), a column on "柱" from (0, 0) to (0, 3)
    and a column on "Pilares" from (4, 0) to (4, 3)."""
    doc = ezdxf.new("R2000")
    doc.encoding = "cp932"
    for name in ("梁", "柱", "Pilares"):
        doc.layers.add(name)
    msp = doc.modelspace()
    msp.add_line((0, 3), (4, 3), dxfattribs={"layer": "梁"})
    msp.add_line((0, 0), (0, 3), dxfattribs={"layer": "柱"})
    msp.add_line((4, 0), (4, 3), dxfattribs={"layer": "Pilares"})
    return doc


def western_dos() -> ezdxf.document.Drawing:
    """Version 2000, to be saved in DOS code page 850 ($DWGCODEPAGE DOS850),
    which the writer does not offer: a tie on "Ligações" from (0, 0) to (4, 3)
    and a beam on "Vigas" from (0, 3) to (4, 3)."""
    doc = ezdxf.new("R2000")
    for name in ("Ligações", "Vigas"):
        doc.layers.add(name)
    msp = doc.modelspace()
    msp.add_line((0, 0), (4, 3), dxfattribs={"layer": "Ligações"})
    msp.add_line((0, 3), (4, 3), dxfattribs={"layer": "Vigas"})
    return doc


def sheets() -> ezdxf.document.Drawing:
    """Version 2000 with three sheets. Model space: a beam on "Vigas" from
    (0, 0) to (4, 0). The first sheet ("Layout1", written in the ENTITIES
    section): two lines on "Moldura" and one on "Vigas". The second sheet
    ("Folha 2", written in the block *Paper_Space0 of the BLOCKS section):
    three lines on "Moldura", one on "Vigas" and the block "Detalhe" (a line
    on "Vigas") inserted once. The third ("Folha 3", block *Paper_Space1):
    one line on "Vigas". On "Vigas": 3 lines of paper space and 1 of an
    inserted block; on "Moldura": 5 of paper space."""
    doc = ezdxf.new("R2000")
    for name in ("Vigas", "Moldura"):
        doc.layers.add(name)
    detail = doc.blocks.new(name="Detalhe")
    detail.add_line((0, 0), (1, 1), dxfattribs={"layer": "Vigas"})
    doc.modelspace().add_line((0, 0), (4, 0), dxfattribs={"layer": "Vigas"})

    first = doc.layout("Layout1")
    for a, b in (((0, 0), (297, 0)), ((0, 210), (297, 210))):
        first.add_line(a, b, dxfattribs={"layer": "Moldura"})
    first.add_line((10, 10), (50, 10), dxfattribs={"layer": "Vigas"})

    second = doc.layouts.new("Folha 2")
    for a, b in (((0, 0), (420, 0)), ((420, 0), (420, 297)), ((0, 297), (420, 297))):
        second.add_line(a, b, dxfattribs={"layer": "Moldura"})
    second.add_line((20, 20), (60, 20), dxfattribs={"layer": "Vigas"})
    second.add_blockref("Detalhe", (100, 100), dxfattribs={"layer": "Vigas"})

    third = doc.layouts.new("Folha 3")
    third.add_line((30, 30), (70, 30), dxfattribs={"layer": "Vigas"})
    return doc


def binary() -> ezdxf.document.Drawing:
    """Version 12 with one line on "Vigas", to be saved in the binary form."""
    doc = ezdxf.new("R12")
    doc.layers.add("Vigas")
    doc.modelspace().add_line((0, 0), (4, 0), dxfattribs={"layer": "Vigas"})
    return doc


def save_in_code_page(doc: ezdxf.document.Drawing, path: pathlib.Path, page: str,
                      codec: str) -> None:
    """Saves `doc` as the writer does, but in `codec` and with its header's
    $DWGCODEPAGE naming `page`: pages the writer does not offer, and names
    that no converter knows. Characters the codec lacks become \\U+XXXX, as
    the writer writes them."""
    stream = io.StringIO()
    doc.write(stream)
    written = "$DWGCODEPAGE\n  3\nANSI_1252\n"
    text = stream.getvalue()
    assert text.count(written) == 1
    text = text.replace(written, f"$DWGCODEPAGE\n  3\n{page}\n")
    path.write_bytes(text.encode(codec, errors="dxfreplace"))


def main(names: list) -> int:
    OUT.mkdir(parents=True, exist_ok=True)
    drawings = {
        "frame-r12.dxf": lambda path: frame("R12").saveas(path),
        "frame-r2000.dxf": lambda path: frame("R2000").saveas(path),
        "cp1250-r2000.dxf": lambda path: central_european("R2000").saveas(path),
        "cp1250-r2004.dxf": lambda path: central_european("R2004").saveas(path),
        "cp932-r2000.dxf": lambda path: japanese().saveas(path),
        "dos850-r2000.dxf": lambda path: save_in_code_page(western_dos(), path, "DOS850",
                                                           "cp850"),
        # The text is in code page 1252; the name is none that a writer uses.
        "unknown-page-r2000.dxf": lambda path: save_in_code_page(western_dos(), path,
                                                                 "ANSI_9999", "cp1252"),
        "names-r2018.dxf": lambda path: unicode_names().saveas(path),
        "spaces-r2000.dxf": lambda path: spaces().saveas(path),
        "sheets-r2000.dxf": lambda path: sheets().saveas(path),
        "binary-r12.dxf": lambda path: binary().saveas(path, fmt="bin"),
    }
    for name in names or drawings:
        if name not in drawings:
            print(f"no drawing {name}; the drawings are: {' '.join(drawings)}", file=sys.stderr)
            return 1
        drawings[name](OUT / name)
        print(OUT / name)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
