// A library that opens but exports no plug-in entry.
extern "C" __attribute__((visibility("default"))) int QLConformanceNotAnEntry() { return 1; }
