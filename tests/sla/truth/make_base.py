import scribus, os
out = os.environ["OUT"]
n = int(os.environ.get("PAGES", "12"))
scribus.newDocument(scribus.PAPER_A4, (20,20,20,20), scribus.PORTRAIT, 1, scribus.UNIT_POINTS, scribus.NOFACINGPAGES, scribus.FIRSTPAGERIGHT, n)
for p in range(1, n+1):
    scribus.gotoPage(p)
    f = scribus.createText(50, 50, 300, 60, "pn%d" % p)
    scribus.setText("\x1e", f)
scribus.saveDocAs(out)
