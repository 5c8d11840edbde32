import re, json
base = open("base.sla", encoding="utf-8").read()
def sec(num, f, t, typ, start, rev=0, fill=0, width=0):
    return '<Section Number="%d" Name="%d" From="%d" To="%d" Type="%s" Start="%d" Reversed="%d" Active="1" FillChar="%d" FieldWidth="%d"/>' % (num, num, f, t, typ, start, rev, fill, width)
points = []
L = [1,2,25,26,27,28,29,30,31,52,53,54,55,56,78,79,80,81,100,650,675,676,677,678,679,700,701,702,703,704,705,706,707,730,731,732,733,1000,18277,18278,18279,18280,18281,18282,18283,18284,18300,20000,475253,475254,475255,475256,475280,475281,475282]
R = [3999,4000,4001,4999,5000,5001,8999,9000,9001,9999,10000,10001,39999,40000,49999,50000,89999,90000,99999,100000,400000,500000,900000,1000000,1000001,2000000]
for v in L: points.append(("Type_a_b_c", v))
for v in [27,28,29,53,705]: points.append(("Type_A_B_C", v))
for v in R: points.append(("Type_I_II_III", v))
for v in [4000,9000,40000]: points.append(("Type_i_ii_iii", v))
docs = []
for d in range(0, len(points), 12):
    chunk = points[d:d+12]
    while len(chunk) < 12: chunk.append(("Type_1_2_3", 1))
    s = [sec(i, i, i, t, v) for i, (t, v) in enumerate(chunk)]
    name = "p%02d" % (d // 12)
    t = re.sub(r"<Section [^>]*/>", "\n".join(s), base, count=1)
    open("v_%s.sla" % name, "w", encoding="utf-8").write(t)
    docs.append((name, chunk))
# section variants with distinct numbers
V = {
 "mixed": [sec(0,0,3,"Type_i_ii_iii",1), sec(1,4,11,"Type_1_2_3",1)],
 "padstar": [sec(0,0,5,"Type_i_ii_iii",1,fill=42,width=4), sec(1,6,11,"Type_A_B_C",1,fill=48,width=2)],
 "reversed": [sec(0,0,5,"Type_1_2_3",1,rev=1), sec(1,6,11,"Type_i_ii_iii",3,rev=1)],
 "threesec": [sec(0,0,1,"Type_A_B_C",1), sec(1,2,7,"Type_1_2_3",1), sec(2,8,11,"Type_1_2_3",1)],
 "padunicode": [sec(0,0,5,"Type_1_2_3",7,fill=0x2007,width=3), sec(1,6,11,"Type_I_II_III",1,fill=0x20,width=5,rev=1)],
 "gap": [sec(0,0,3,"Type_1_2_3",5), sec(1,6,11,"Type_a_b_c",1)],
}
for k, s in V.items():
    t = re.sub(r"<Section [^>]*/>", "\n".join(s), base, count=1)
    open("v_%s.sla" % k, "w", encoding="utf-8").write(t)
    docs.append((k, None))
json.dump(docs, open("docs.json", "w"))
print(" ".join(d[0] for d in docs))
