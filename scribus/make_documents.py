# Makes the Scribus documents of the tests (tests/scribus/data) and the
# sample (samples/Brochure.sla) with Scribus itself, through its scripting
# API; what the API cannot do (sections, a font that is not installed) is
# then written into the saved files' XML. Run from the source root:
#
#   QT_QPA_PLATFORM=offscreen QL_SOURCE_ROOT=$PWD scribus -g -ns -py scribus/make_documents.py
#
# It writes tests/scribus/data/{six_pages,missing_picture,missing_font}.sla
# with their pictures in tests/scribus/data/pictures/, and samples/Brochure.sla
# with its picture in "samples/Old Jobs/".
import os
import re
import struct
import sys
import traceback
import zlib

import scribus

ROOT = os.environ.get("QL_SOURCE_ROOT", os.getcwd())
DATA = os.path.join(ROOT, "tests", "scribus", "data")
SAMPLES = os.path.join(ROOT, "samples")
FONT = "DejaVu Sans Book"
MISSING_FONT = "Quillon Missing Serif Regular"
MISSING_STYLE_FONT = "Quillon Missing Sans Bold"


def write_png(path, width, height, rgb):
    """A small solid-colour PNG (no image library needed)."""
    row = b"\x00" + bytes(rgb) * width
    raw = row * height

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw)))
        f.write(chunk(b"IEND", b""))


def new_document(pages):
    scribus.newDocument(scribus.PAPER_A4, (36, 36, 36, 36), scribus.PORTRAIT, 1, scribus.UNIT_POINTS,
                        scribus.NOFACINGPAGES, scribus.FIRSTPAGERIGHT, pages)


def text_on(page, text, name):
    scribus.gotoPage(page)
    frame = scribus.createText(72, 72, 400, 60, name)
    scribus.setText(text, frame)
    scribus.setFont(FONT, frame)
    scribus.setFontSize(24, frame)
    return frame


def picture_on(page, path, name):
    scribus.gotoPage(page)
    frame = scribus.createImage(72, 200, 300, 200, name)
    scribus.loadImage(path, frame)
    scribus.setScaleImageToFrame(True, True, frame)
    return frame


def save(path):
    scribus.saveDocAs(path)
    scribus.closeDoc()


def set_sections(path, sections):
    """Replaces the document's sections: (name, first page, last page,
    numbering type, first number), pages counted from 0."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    lines = "".join(
        '\n            <Section Number="%d" Name="%s" From="%d" To="%d" Type="%s" Start="%d" Reversed="0" '
        'Active="1" FillChar="0" FieldWidth="0"/>' % (i, name, first, last, kind, start)
        for i, (name, first, last, kind, start) in enumerate(sections))
    text, count = re.subn(r"<Sections>.*?</Sections>", "<Sections>%s\n        </Sections>" % lines, text,
                          flags=re.S)
    if count != 1:
        raise RuntimeError("no sections in " + path)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def make_tests():
    red = os.path.join(DATA, "pictures", "red.png")
    write_png(red, 40, 30, (200, 40, 30))

    path = os.path.join(DATA, "six_pages.sla")
    new_document(6)
    for n in range(1, 7):
        text_on(n, "Page %d of six" % n, "Story%d" % n)
    picture_on(2, red, "Picture")
    save(path)
    set_sections(path, [("Front", 0, 1, "Type_i_ii_iii", 1), ("Body", 2, 5, "Type_1_2_3", 1)])

    gone = os.path.join(DATA, "pictures", "gone.png")
    write_png(gone, 20, 20, (30, 40, 200))
    path = os.path.join(DATA, "missing_picture.sla")
    new_document(2)
    text_on(1, "The picture on page 2 is gone", "Story1")
    picture_on(2, gone, "Gone")
    save(path)
    os.remove(gone)

    path = os.path.join(DATA, "missing_font.sla")
    new_document(3)
    text_on(1, "This text's font is not installed", "Story1")
    text_on(2, "This one's is", "Story2")
    # Page 3's text takes its font from its paragraph style's character
    # style, whose font is made one that is not installed below.
    scribus.createCharStyle(name="Loud", font="DejaVu Sans Bold", fontsize=20)
    scribus.createParagraphStyle(name="Heading", charstyle="Loud")
    scribus.gotoPage(3)
    frame = scribus.createText(72, 72, 400, 60, "Story3")
    scribus.setText("This heading's style asks for a font that is not installed", frame)
    scribus.setParagraphStyle("Heading", frame)
    save(path)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    # The first frame's text only (Story1).
    first = text.index('ANNAME="Story1"')
    end = text.index("</PAGEOBJECT>", first)
    part = re.sub(r'(<(?:ITEXT|DefaultStyle)\b[^>]*\bFONT=")%s"' % re.escape(FONT), r'\g<1>%s"' % MISSING_FONT,
                  text[first:end])
    text = text[:first] + part + text[end:]
    text, count = re.subn(r'(<CHARSTYLE CNAME="Loud"[^>]*\bFONT=")DejaVu Sans Bold"', r'\g<1>%s"' % MISSING_STYLE_FONT,
                          text)
    if count != 1:
        raise RuntimeError("no character style Loud in " + path)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def make_sample():
    photo = os.path.join(SAMPLES, "Old Jobs", "brochure photo.png")
    write_png(photo, 60, 40, (40, 120, 200))
    path = os.path.join(SAMPLES, "Brochure.sla")
    new_document(4)
    text_on(1, "Spring Brochure", "Title")
    picture_on(1, photo, "Photo")
    for n in range(2, 5):
        text_on(n, "Inside page %d" % (n - 1), "Story%d" % n)
    save(path)
    set_sections(path, [("Cover", 0, 0, "Type_A_B_C", 1), ("Inside", 1, 3, "Type_1_2_3", 1)])


try:
    make_tests()
    make_sample()
    print("made the documents in %s and %s" % (DATA, SAMPLES))
except Exception:
    traceback.print_exc()
    sys.stdout.flush()
    os._exit(1)
sys.stdout.flush()
os._exit(0)
