#!/usr/bin/env python3
"""Writes the command fuzzer's seed inputs (fuzz/command_seeds/) and its
dictionary (fuzz/commands.dict). The byte values follow the input format of
fuzz/command_script.h, fuzz/word_choice.h and the tables of
fuzz/client_values.cpp; change them together."""

import pathlib

HERE = pathlib.Path(__file__).resolve().parent

COMMANDS = [
    "FPDF_LoadDocument", "FPDF_CloseDocument", "FPDF_GetPageCount", "FPDF_GetPageWidth",
    "FPDF_GetPageHeight", "FPDF_LoadPage", "FPDF_ClosePage", "FPDFBitmap_Create",
    "FPDFBitmap_Destroy", "FPDFBitmap_GetBuffer", "FPDFBitmap_GetStride",
    "FPDFBitmap_FillRect", "FPDF_RenderPageBitmap", "FPDF_RenderPageBitmapWithMatrix",
    "FPDFPageObj_CreateNewPath", "FPDFPath_MoveTo", "FPDFPath_LineTo", "FPDFPath_Close",
    "FPDFPath_SetFillColor", "FPDFPath_SetDrawMode", "FPDFPage_PrependObject",
    "FPDFPage_GetMediaBox",
]
# Command bytes 22 to 31: names that the service does not know.
NULL_NAME, EMPTY_NAME, LOWER_CASE_NAME = 22, 23, 24
INIT_LIBRARY_NAME, DESTROY_LIBRARY_NAME, LONG_NAME = 28, 29, 31

EDGE_INTEGERS = [
    0, 1, -1, 2, 3, 4, 5, 0x10, 0x11, 0x100, 0x101, 0x800, 255, 256, -255, -256, 1000, -1000,
    4096, 65535, 65536, 1000000, 67108863, 67108864, 134217727, 134217728, 268435456,
    268435457, 0x3FFFFFFF, 0x40000000, 2147483600, -2147483600, 0x7FFFFFFE, 0x7FFFFFFF,
    -2**31, -2**31 + 1, -2, "0xFF000000", "0x80FF0000", 0x00FF0000, 0x7F00FF00, 0x12345678,
    "0xDEADBEEF", "high 0", "high 5", "high 0x7FFFFFFF",
]
BITMAP_WIDTHS = [1, 2, 3, 8, 17, 64, 100, 256, 0, -1, -256, -2**31, 67108864, 134217727,
                 134217728, 0x40000000, 0x7FFFFFFF]
BITMAP_HEIGHTS = [1, 2, 3, 8, 17, 64, 100, 256, 0, -1, -256, -2**31, 268435457, 0x40000000,
                  0x7FFFFFFF]
FILE_PATHS = [None, "shapes.pdf", "shapes-compressed.pdf", "shapes-linearized.pdf",
              "encrypted.pdf", "missing.pdf", "folder", "README.md", "", "power-of-two-pages.pdf"]
PASSWORDS = [None, "", "secret", "owner-secret", "Secret", "wrong", "long"]
FLOATS = [None, 0.0, "-0", 1.0, -1.0, 0.5, 10.0, 50.0, 99.9, 100.0, 150.0, 200.0, -50.0,
          1000.5, 1e6, -1e6, 3e9, 1e30, -1e30, "max", "-max", "inf", "-inf", "nan", "min",
          "denormal", 1e-30]
MATRICES = [None, "identity", "flip 150", "half", "double flip", "turn", "shear", "zero",
            "singular", "1e6", "1e30", "-1e30", "1e-30", "far shift", "nan", "inf",
            # Page corners of power-of-two-pages.pdf's pages (256 and 0.5 units)
            # and of a 200 x 150 page.
            "2^30 corners 256", "2^30 inner 256", "2^31 edge 256", "2^31 corners 256",
            "2^30 turned 256", "2^30 corners 0.5", "2^30 inner 0.5", "2^31 corners 0.5",
            "2^30 corners 200x150"]
MADE_UP_HANDLES = [0, 1, 4, 0x10, 0x1000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, -1, 0xDEADBEEF,
                   "zero block", "ones block", "a float", "a matrix", "a password"]
CLIPS = [None, "0 0 256 256", "0 0 99.9 49.5", "reversed", "empty", "-10 -10 10 10",
         "0 0 1 1", "1e30", "3e9", "-3e9 3e9", "nan", "inf", "2.1e9 reversed", "2^30", "2^31",
         "0 0 64 64", "64 32 2^30 2^31"]


def live(index=0):
    """A live handle of the word's kind, the index-th made and still alive."""
    assert 0 <= index < 0x80
    return index


def closed(index=0):
    return 0x80 | index


def other_live(index=0):
    return 0xA0 | index


def any_closed(index=0):
    return 0xC0 | index


def made_up(value):
    return 0xE0 | MADE_UP_HANDLES.index(value)


NULL = made_up(0)
# Past the made-up values: the last pixel buffer's address, and an address
# inside a live handle of the word's kind.
LAST_BUFFER = 0xE0 | 28
INSIDE_LIVE_HANDLE = 0xE0 | 30


def integer(value):
    if isinstance(value, int) and -16 <= value <= 111:
        return value + 16
    return 0x80 + EDGE_INTEGERS.index(value)


def command(name, *word_bytes):
    return bytes([COMMANDS.index(name), *word_bytes])


def unknown(byte):
    return bytes([byte])


def load_document(path, password=None):
    return command("FPDF_LoadDocument", FILE_PATHS.index(path), PASSWORDS.index(password))


def create_bitmap(width, height, alpha=0):
    return command("FPDFBitmap_Create", BITMAP_WIDTHS.index(width), BITMAP_HEIGHTS.index(height),
                   integer(alpha))


def floats(*values):
    return [FLOATS.index(value) for value in values]


def fill(bitmap, left, top, width, height, colour):
    return command("FPDFBitmap_FillRect", bitmap, integer(left), integer(top), integer(width),
                   integer(height), integer(colour))


def render(bitmap, page, left, top, width, height, rotation=0, flags=0):
    return command("FPDF_RenderPageBitmap", bitmap, page, integer(left), integer(top),
                   integer(width), integer(height), integer(rotation), integer(flags))


def render_matrix(bitmap, page, matrix, clip, flags=0):
    return command("FPDF_RenderPageBitmapWithMatrix", bitmap, page, MATRICES.index(matrix),
                   CLIPS.index(clip), integer(flags))


def rectangle_path(left, bottom, right, top):
    """A closed, red-filled rectangle; the newest free path."""
    return b"".join([
        command("FPDFPageObj_CreateNewPath", *floats(left, bottom)),
        command("FPDFPath_LineTo", live(), *floats(right, bottom)),
        command("FPDFPath_LineTo", live(), *floats(right, top)),
        command("FPDFPath_LineTo", live(), *floats(left, top)),
        command("FPDFPath_Close", live()),
        command("FPDFPath_SetFillColor", live(), integer(255), integer(0), integer(0),
                integer(255)),
        command("FPDFPath_SetDrawMode", live(), integer(1), integer(0)),
    ])


# Load, count, page sizes and media box, a white bitmap, a red rectangle put
# beneath the page, both renders, and everything closed in the normal order.
CYCLE = b"".join([
    load_document("shapes.pdf"),
    command("FPDF_GetPageCount", live()),
    command("FPDF_LoadPage", live(), integer(0)),
    command("FPDF_GetPageWidth", live()),
    command("FPDF_GetPageHeight", live()),
    command("FPDFPage_GetMediaBox", live(), 1, 2, 3, 4),
    create_bitmap(100, 100),
    command("FPDFBitmap_GetBuffer", live()),
    command("FPDFBitmap_GetStride", live()),
    fill(live(), 0, 0, 100, 100, -1),
    rectangle_path(10.0, 10.0, 100.0, 50.0),
    command("FPDFPage_PrependObject", live(), live()),
    render(live(), live(), 0, 0, 100, 100, 0, 0x10),
    render_matrix(live(), live(), "flip 150", "0 0 256 256"),
    command("FPDF_ClosePage", live()),
    command("FPDFBitmap_Destroy", live()),
    command("FPDF_CloseDocument", live()),
])

# The encrypted fixture with a wrong and then the right password; the second
# page of the compressed one, turned; things left open for the harness.
PASSWORDS_AND_LEFTOVERS = b"".join([
    load_document("encrypted.pdf", "wrong"),
    load_document("encrypted.pdf", "secret"),
    load_document("shapes-compressed.pdf"),
    command("FPDF_LoadPage", live(0), integer(0)),
    command("FPDF_LoadPage", live(1), integer(1)),
    create_bitmap(64, 64, 1),
    render(live(), live(0), 0, 0, 64, 64, 1, 0),
    render(live(), live(1), 0, 0, 64, 64, 3, 1),
    command("FPDFBitmap_GetBuffer", live()),
    command("FPDFPageObj_CreateNewPath", *floats(1.0, 1.0)),
])

# Edge integers and values: refused bitmap sizes, fills whose sums wrap,
# huge display rectangles and matrices, odd coordinates, unknown names.
EDGES = b"".join([
    load_document("shapes-linearized.pdf"),
    command("FPDF_LoadPage", live(), integer(-1)),
    command("FPDF_LoadPage", live(), integer(0x7FFFFFFF)),
    command("FPDF_LoadPage", live(), integer(1)),
    create_bitmap(67108864, 1),
    create_bitmap(1, 268435457),
    create_bitmap(0x7FFFFFFF, 0x7FFFFFFF),
    create_bitmap(0, 8),
    create_bitmap(-2**31, -1),
    create_bitmap(8, 8, -1),
    fill(live(), 2147483600, 0, 100, 1, -1),
    fill(live(), 5, 0, -3, 8, "0x80FF0000"),
    fill(live(), -2**31, -2**31, 0x7FFFFFFF, 0x7FFFFFFF, "0xFF000000"),
    render(live(), live(), -2**31, -2**31, 0x7FFFFFFF, 0x7FFFFFFF, 0, 0),
    render(live(), live(), 0, 0, 0x7FFFFFFF, 0x7FFFFFFF, 3, -1),
    render(live(), live(), 0, 0, 0, 0, 5, 0),
    render_matrix(live(), live(), "1e30", "1e30"),
    render_matrix(live(), live(), "nan", "3e9"),
    render_matrix(live(), live(), "zero", None),
    render_matrix(live(), live(), None, "0 0 256 256"),
    command("FPDFPageObj_CreateNewPath", *floats("nan", "inf")),
    command("FPDFPath_LineTo", live(), *floats("-max", "max")),
    command("FPDFPath_MoveTo", live(), *floats(None, 1.0)),
    command("FPDFPath_SetFillColor", live(), integer(256), integer(-1), integer(0),
            integer(255)),
    command("FPDFPath_SetDrawMode", live(), integer(3), integer(2)),
    command("FPDFPage_PrependObject", live(), live()),
    render(live(), live(), 0, 0, 8, 8, 0, 0),
    command("FPDFPage_GetMediaBox", live(), 0, 1, 1, 0),
    unknown(NULL_NAME), unknown(EMPTY_NAME), unknown(LOWER_CASE_NAME),
    unknown(INIT_LIBRARY_NAME), unknown(DESTROY_LIBRARY_NAME), unknown(LONG_NAME),
    command("FPDF_GetPageCount", live()),
])

# Closing a document before its pages: the pages, and the path put on one of
# them, stay usable; the service closes the document with the last of them.
ORPHANED_PAGES = b"".join([
    load_document("shapes.pdf"),
    command("FPDF_LoadPage", live(), integer(0)),
    command("FPDF_LoadPage", live(), integer(1)),
    command("FPDFPageObj_CreateNewPath", *floats(50.0, 50.0)),
    command("FPDFPage_PrependObject", live(1), live()),
    command("FPDF_CloseDocument", live()),
    command("FPDF_GetPageWidth", live(1)),
    command("FPDFPath_LineTo", live(), *floats(100.0, 100.0)),
    command("FPDF_ClosePage", live()),
    load_document("shapes.pdf"),
    command("FPDF_LoadPage", live(), integer(0)),
])

# Handles used wrongly: closed, of another kind, made up.
MISUSED_HANDLES = b"".join([
    load_document("shapes.pdf"),
    command("FPDF_LoadPage", live(), integer(0)),
    create_bitmap(8, 8),
    command("FPDFBitmap_GetBuffer", live()),
    command("FPDFPageObj_CreateNewPath", *floats(1.0, 1.0)),
    command("FPDF_ClosePage", live()),
    command("FPDF_GetPageWidth", closed()),
    command("FPDF_ClosePage", closed()),
    render(live(), other_live(0), 0, 0, 8, 8),
    command("FPDF_GetPageCount", other_live(1)),
    command("FPDFPath_Close", other_live(0)),
    command("FPDFPage_PrependObject", closed(), live()),
    command("FPDFPath_SetDrawMode", any_closed(1), integer(1), integer(0)),
    command("FPDFBitmap_Destroy", made_up("zero block")),
    command("FPDF_CloseDocument", made_up(1)),
    command("FPDF_ClosePage", NULL),
    command("FPDFBitmap_GetStride", LAST_BUFFER),
    command("FPDF_GetPageCount", INSIDE_LIVE_HANDLE),
    command("FPDF_CloseDocument", live()),
    command("FPDF_CloseDocument", closed()),
])

# Matrices that put page corners near the ends of the int range, each a byte
# away from one whose corners are 2^31 pixels apart on a bitmap that the clip
# covers.
INT_RANGE = b"".join([
    load_document("power-of-two-pages.pdf"),
    command("FPDF_LoadPage", live(), integer(0)),
    command("FPDF_LoadPage", live(), integer(1)),
    create_bitmap(64, 64),
    create_bitmap(100, 100),
    fill(live(0), 0, 0, 64, 64, -1),
    render_matrix(live(1), live(0), "2^30 corners 256", "0 0 64 64"),
    render_matrix(live(0), live(0), "2^30 inner 256", "2^31"),
    render_matrix(live(0), live(0), "2^31 edge 256", "2^30"),
    render_matrix(live(0), live(1), "2^30 inner 0.5", "0 0 64 64"),
    render_matrix(live(1), live(1), "2^31 corners 0.5", "64 32 2^30 2^31"),
    command("FPDFBitmap_Destroy", live(1)),
    command("FPDF_ClosePage", live(1)),
])

SEEDS = {
    "cycle": CYCLE,
    "passwords-and-leftovers": PASSWORDS_AND_LEFTOVERS,
    "edges": EDGES,
    "orphaned-pages": ORPHANED_PAGES,
    "misused-handles": MISUSED_HANDLES,
    "int-range": INT_RANGE,
}

# Whole records that mutations can splice in.
DICTIONARY = {
    "load_shapes": load_document("shapes.pdf"),
    "load_encrypted": load_document("encrypted.pdf", "secret"),
    "load_page_0": command("FPDF_LoadPage", live(), integer(0)),
    "load_page_1": command("FPDF_LoadPage", live(), integer(1)),
    "bitmap_100": create_bitmap(100, 100),
    "fill_white": fill(live(), 0, 0, 100, 100, -1),
    "render": render(live(), live(), 0, 0, 100, 100),
    "render_matrix": render_matrix(live(), live(), "flip 150", "0 0 256 256"),
    "load_power_of_two": load_document("power-of-two-pages.pdf"),
    "render_matrix_int_range": render_matrix(live(), live(), "2^30 inner 256", "2^31"),
    "new_path": command("FPDFPageObj_CreateNewPath", *floats(10.0, 10.0)),
    "line_to": command("FPDFPath_LineTo", live(), *floats(100.0, 50.0)),
    "fill_mode": command("FPDFPath_SetDrawMode", live(), integer(1), integer(0)),
    "prepend": command("FPDFPage_PrependObject", live(), live()),
    "close_page": command("FPDF_ClosePage", live()),
    "destroy_bitmap": command("FPDFBitmap_Destroy", live()),
    "close_document": command("FPDF_CloseDocument", live()),
}


def escaped(data):
    return "".join(f"\\x{byte:02X}" for byte in data)


def main():
    seeds = HERE / "command_seeds"
    seeds.mkdir(exist_ok=True)
    for name, data in SEEDS.items():
        (seeds / name).write_bytes(data)
    lines = ["# Whole command records for the command fuzzer (written by make_command_seeds.py)."]
    lines += [f'{name}="{escaped(data)}"' for name, data in DICTIONARY.items()]
    (HERE / "commands.dict").write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
