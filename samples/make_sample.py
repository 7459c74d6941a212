#!/usr/bin/env python3
"""Writes sample.pdf beside this script: two US Letter pages (612 x 792
points) with filled shapes in plain colours and lines of text in the
standard font Helvetica. The second page carries /Rotate 90."""
import os

# A circle of radius r around (cx, cy) from four Bezier quarters.
def circle(cx, cy, r):
    k = 0.5523 * r
    return (f"{cx + r} {cy} m "
            f"{cx + r} {cy + k} {cx + k} {cy + r} {cx} {cy + r} c "
            f"{cx - k} {cy + r} {cx - r} {cy + k} {cx - r} {cy} c "
            f"{cx - r} {cy - k} {cx - k} {cy - r} {cx} {cy - r} c "
            f"{cx + k} {cy - r} {cx + r} {cy - k} {cx + r} {cy} c f")

page1 = "\n".join([
    "0 g BT /F1 24 Tf 72 700 Td (tesserin sample) Tj ET",
    "0 g BT /F1 14 Tf 72 670 Td (tesserin renders this page) Tj ET",
    "1 0 0 rg 72 480 150 150 re f",                    # red square
    "0 0.5 0 rg " + circle(306, 555, 75),              # green disc
    "0 0 1 rg 390 480 m 540 480 l 465 630 l h f",      # blue triangle
    "1 0.8 0 rg 72 72 468 36 re f",                    # orange band
])
page2 = "\n".join([
    "1 0.8 0 rg 72 72 468 36 re f",                    # orange band
    "0 g BT /F1 24 Tf 72 700 Td (page 2, turned by /Rotate 90) Tj ET",
])

def stream(content):
    data = content.encode("ascii")
    return b"<< /Length %d >>\nstream\n" % len(data) + data + b"\nendstream"

objects = [
    b"<< /Type /Catalog /Pages 2 0 R >>",
    b"<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 /MediaBox [0 0 612 792] "
    b"/Resources << /Font << /F1 7 0 R >> >> >>",
    b"<< /Type /Page /Parent 2 0 R /Contents 4 0 R >>",
    stream(page1),
    b"<< /Type /Page /Parent 2 0 R /Rotate 90 /Contents 6 0 R >>",
    stream(page2),
    b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
    b"<< /Title (tesserin sample) /Producer (samples/make_sample.py) >>",
]

out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
offsets = []
for number, body in enumerate(objects, start=1):
    offsets.append(len(out))
    out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
xref = len(out)
out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
for offset in offsets:
    out += b"%010d 00000 n \n" % offset
out += b"trailer\n<< /Size %d /Root 1 0 R /Info 8 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (
    len(objects) + 1, xref)

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "sample.pdf"), "wb") as f:
    f.write(out)
