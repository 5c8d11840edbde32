import scribus, os
d = os.environ["DIR"]
for n in os.environ["NAMES"].split():
    scribus.openDoc(os.path.join(d, "v_%s.sla" % n))
    pdf = scribus.PDFfile()
    pdf.file = os.path.join(d, "v_%s.pdf" % n)
    pdf.save()
    scribus.closeDoc()
