# The host's PDF export worker: runs inside Scribus, started by the host as
#
#   QT_QPA_PLATFORM=offscreen scribus -g -ns -py export_worker.py
#
# with the job pipe on file descriptor 3 and the reply pipe on 4 (their
# numbers in QL_SCRIBUS_JOB_FD and QL_SCRIBUS_REPLY_FD). It says "ready" on
# the reply pipe once Scribus has started, then takes one job at a time: a
# line "job FILE" names a JSON file
#
#   {"id": N, "sla": PATH, "pdf": PATH, "pages": [1-based numbers],
#    "version": 14|15, "resolution": PPI, "standard": "PDF/X-1a:2001"|"",
#    "title": TEXT, "result": PATH}
#
# and the worker writes the result file (JSON {"ok": true|false, "reason":
# TEXT, "pages": N}) before it answers "done N" on the reply pipe. The end
# of the job pipe (the host ended or closed it) ends Scribus.
#
# Scribus reports many failed exports as success (a missing picture or font
# is replaced silently, an empty page list makes a PDF without pages), so
# every such case is checked here before and after the export and becomes a
# failure with its reason. The document is opened, exported and closed
# without saving: the export settings Scribus keeps in a document never
# reach a file.
import gzip
import json
import os
import re
import sys
import traceback
import xml.etree.ElementTree as ElementTree

import scribus

# Scribus's PDFfile.version numbers.
PDF_X4, PDF_X1A, PDF_X3 = 10, 11, 12
VERSIONS = {13: 13, 14: 14, 15: 15}
STANDARDS = (("PDF/X-1a", PDF_X1A), ("PDF/X-3", PDF_X3), ("PDF/X-4", PDF_X4))
# Item types (PTYPE) of the file format: pictures, text frames, text on a path.
IMAGE_FRAME, TEXT_FRAME, PATH_TEXT = "2", "4", "8"
# The settings of every export besides the preset's: whole pages without
# marks, compressed, not encrypted, every font embedded.
FIXED_SETTINGS = (
    ("thumbnails", 0), ("compress", 1), ("compressmtd", 0), ("quality", 0), ("bookmarks", 0), ("article", 0),
    ("encrypt", 0), ("presentation", 0), ("isGrayscale", 0), ("mirrorH", 0), ("mirrorV", 0), ("rotateDeg", 0),
    ("doClip", 0), ("cropMarks", 0), ("bleedMarks", 0), ("registrationMarks", 0), ("colorMarks", 0),
    ("docInfoMarks", 0), ("useLayers", 0), ("embedPDF", 0), ("domulti", 0),
)
# Bounds on what a job file may hold.
MAX_JOB_BYTES = 1 << 20
MAX_REASON_ITEMS = 5


class JobError(Exception):
    pass


def listing(names):
    names = sorted(set(names))
    text = ", ".join(names[:MAX_REASON_ITEMS])
    if len(names) > MAX_REASON_ITEMS:
        text += " and %d more" % (len(names) - MAX_REASON_ITEMS)
    return text


def pdf_version(job):
    standard = job.get("standard") or ""
    if standard:
        for prefix, number in STANDARDS:
            if standard.startswith(prefix):
                return number
        raise JobError("Scribus cannot make %s PDFs (it makes PDF/X-1a, PDF/X-3 and PDF/X-4)" % standard)
    version = job.get("version")
    if version not in VERSIONS:
        raise JobError("Scribus cannot make PDF version %s" % version)
    return VERSIONS[version]


def read_layout(sla):
    """The document's DOCUMENT element, read with Python's XML parser (the
    checks need what Scribus would replace silently on opening)."""
    try:
        with open(sla, "rb") as f:
            compressed = f.read(2) == b"\x1f\x8b"  # a .sla.gz
        with (gzip.open(sla, "rb") if compressed else open(sla, "rb")) as f:
            root = ElementTree.parse(f).getroot()
    except (ElementTree.ParseError, OSError, EOFError) as e:
        raise JobError("Scribus cannot read %s: %s" % (sla, e))
    doc = root.find("DOCUMENT")
    if doc is None:
        raise JobError("%s is not a Scribus document" % sla)
    return doc


def default_font(doc):
    for style in doc.iter("CHARSTYLE"):
        if style.get("DefaultStyle") == "1" and style.get("FONT"):
            return style.get("FONT")
    return doc.get("FONT") or ""


class Fonts:
    """The fonts text asks for: its own, or its character style's, or its
    paragraph style's (following the styles' parents), else the default."""

    MAX_DEPTH = 32

    def __init__(self, doc):
        self.char_styles = dict((s.get("CNAME"), s) for s in doc.iter("CHARSTYLE"))
        self.para_styles = dict((s.get("NAME"), s) for s in doc.iter("STYLE"))
        self.default = default_font(doc)

    def of_char_style(self, name, depth=0):
        style = self.char_styles.get(name)
        if style is None or depth > self.MAX_DEPTH:
            return self.default
        if style.get("FONT"):
            return style.get("FONT")
        if style.get("CPARENT"):
            return self.of_char_style(style.get("CPARENT"), depth + 1)
        return self.default

    def of_para_style(self, name, depth=0):
        style = self.para_styles.get(name)
        if style is None or depth > self.MAX_DEPTH:
            return self.default
        if style.get("FONT"):
            return style.get("FONT")
        if style.get("CPARENT"):
            return self.of_char_style(style.get("CPARENT"), depth + 1)
        if style.get("PARENT"):
            return self.of_para_style(style.get("PARENT"), depth + 1)
        return self.default

    def of_element(self, element):
        """The font of a text run or paragraph element, or None when it only
        takes what it is in."""
        if element.get("FONT"):
            return element.get("FONT")
        if element.get("CPARENT"):
            return self.of_char_style(element.get("CPARENT"))
        if element.get("PARENT"):
            return self.of_para_style(element.get("PARENT"))
        return None

    def of_item(self, item):
        fonts = set()
        if item.get("PTYPE") not in (TEXT_FRAME, PATH_TEXT):
            return fonts
        story = item.find("StoryText")
        if story is None:
            return fonts
        # The paragraphs' fonts (the story's default and each paragraph's
        # style): a run without a font of its own takes one of them.
        paragraphs = set(self.of_element(e) or self.default
                         for e in story if e.tag in ("DefaultStyle", "para", "trail"))
        for run in story.iter("ITEXT"):
            own = self.of_element(run)
            if own:
                fonts.add(own)
            else:
                fonts |= paragraphs or {self.default}
        return fonts


def check_document(doc, folder, pages, available):
    """Raises JobError naming the missing pictures and fonts of the pages
    to export (their own items and their master pages')."""
    page_masters = {}
    for page in doc.iter("PAGE"):
        try:
            page_masters[int(page.get("NUM", "-1"))] = page.get("MNAM", "")
        except ValueError:
            pass
    wanted = set(p - 1 for p in pages)
    masters = set(page_masters.get(p, "") for p in wanted)
    fonts = Fonts(doc)
    missing_images, missing_fonts = [], set()
    items = [(i, False) for i in doc.iter("PAGEOBJECT")] + [(i, True) for i in doc.iter("MASTEROBJECT")]
    for item, on_master in items:
        if on_master:
            if item.get("OnMasterPage", "") not in masters:
                continue
        else:
            try:
                if int(item.get("OwnPage", "-1")) not in wanted:
                    continue
            except ValueError:
                continue
        picture = item.get("PFILE", "") if item.get("PTYPE") == IMAGE_FRAME else ""
        if picture:
            path = picture if os.path.isabs(picture) else os.path.normpath(os.path.join(folder, picture))
            if not os.path.isfile(path):
                missing_images.append(path)
        missing_fonts |= set(f for f in fonts.of_item(item) if f and f not in available)
    reasons = []
    if missing_images:
        reasons.append("the picture%s %s %s missing" % ("s" if len(missing_images) > 1 else "",
                                                        listing(missing_images),
                                                        "are" if len(missing_images) > 1 else "is"))
    if missing_fonts:
        reasons.append("the font%s %s %s not installed" % ("s" if len(missing_fonts) > 1 else "",
                                                           listing(missing_fonts),
                                                           "are" if len(missing_fonts) > 1 else "is"))
    if reasons:
        raise JobError("; ".join(reasons))


def pdf_page_count(path):
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(b"%PDF-"):
        raise JobError("Scribus wrote no PDF")
    return len(re.findall(rb"/Type\s*/Page(?![A-Za-z])", data))


def export(job):
    sla, target = job["sla"], job["pdf"]
    pages = job.get("pages") or []
    if not pages:
        raise JobError("there are no pages to export")
    version = pdf_version(job)
    doc = read_layout(sla)
    try:
        count = int(doc.get("ANZPAGES", "0"))
    except ValueError:
        count = 0
    outside = [p for p in pages if not isinstance(p, int) or p < 1 or p > count]
    if outside:
        raise JobError("page %s is out of range: the document has %d page%s" %
                       (outside[0], count, "" if count == 1 else "s"))
    available = set(scribus.getFontNames())
    check_document(doc, os.path.dirname(os.path.abspath(sla)), pages, available)

    try:
        scribus.openDoc(sla)
    except Exception as e:
        raise JobError("Scribus cannot open %s: %s" % (sla, e))
    try:
        if scribus.pageCount() != count:
            raise JobError("Scribus opened %d pages of the document's %d" % (scribus.pageCount(), count))
        pdf = scribus.PDFfile()
        pdf.file = target
        pdf.pages = list(pages)
        pdf.version = version
        resolution = int(job.get("resolution", 300))
        pdf.resolution = resolution
        pdf.downsample = resolution
        pdf.fontEmbedding = 0
        pdf.info = job.get("title") or os.path.basename(sla)
        pdf.outdst = 1 if version in (PDF_X1A, PDF_X3, PDF_X4) else 0
        pdf.useDocBleeds = 1
        # A document keeps the export settings it was last saved with: every
        # other setting that changes what the PDF holds is set too.
        for name, value in FIXED_SETTINGS:
            setattr(pdf, name, value)
        try:
            pdf.save()
        except Exception as e:
            raise JobError("Scribus could not write the PDF: %s" % e)
    finally:
        scribus.closeDoc()
    if not os.path.isfile(target) or os.path.getsize(target) == 0:
        raise JobError("Scribus wrote no PDF")
    written = pdf_page_count(target)
    if written != len(pages):
        raise JobError("Scribus wrote %d page%s of the %d asked for" %
                       (written, "" if written == 1 else "s", len(pages)))
    return written


def write_result(path, result):
    temp = path + ".part"
    with open(temp, "w", encoding="utf-8") as f:
        json.dump(result, f)
    os.replace(temp, path)


def run_job(line):
    path = line[len("job "):]
    with open(path, "rb") as f:
        raw = f.read(MAX_JOB_BYTES + 1)
    if len(raw) > MAX_JOB_BYTES:
        return None, None
    job = json.loads(raw.decode("utf-8"))
    result = {"ok": False, "reason": "", "pages": 0}
    try:
        result["pages"] = export(job)
        result["ok"] = True
    except JobError as e:
        result["reason"] = str(e)
    except Exception as e:
        result["reason"] = "the export failed inside Scribus: %s" % (traceback.format_exception_only(type(e), e)[-1].strip())
    write_result(job["result"], result)
    return job.get("id"), result


def main():
    jobs = os.fdopen(int(os.environ.get("QL_SCRIBUS_JOB_FD", "3")), "r", encoding="utf-8")
    replies = os.fdopen(int(os.environ.get("QL_SCRIBUS_REPLY_FD", "4")), "w", encoding="utf-8")
    replies.write("ready\n")
    replies.flush()
    for line in jobs:
        line = line.rstrip("\n")
        if not line.startswith("job "):
            continue
        try:
            job_id, _ = run_job(line)
        except Exception as e:
            sys.stderr.write("export worker: %s\n" % e)
            job_id = None
        replies.write("done %s\n" % ("-" if job_id is None else job_id))
        replies.flush()


try:
    main()
finally:
    # Scribus would go on to its event loop; the worker's end is Scribus's.
    sys.stdout.flush()
    sys.stderr.flush()
    os._exit(0)
