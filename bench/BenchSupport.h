#pragma once
// Pieces the benchmarks share: a deterministic generator for their documents,
// the median of alternating runs, the peak memory of a phase, and the bare
// operation the projects document's readers are measured against.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/util/XMLString.hpp>

namespace qlbench {

// A small deterministic generator, so every run makes the same documents.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint32_t Next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(state_ >> 33);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

private:
    uint64_t state_;
};

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Peak resident memory (bytes) of a forked child that runs `phase` once; 0
// when the child fails. A child starts with its parent's resident pages, so
// measure while the parent is small, and subtract an idle child's peak.
inline long PeakBytes(const std::function<void()>& phase) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        phase();
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "measuring child failed\n");
        return 0;
    }
    return usage.ru_maxrss * 1024L;
}

// A parse of the file with the parser's default settings and a walk over
// every node and attribute (the parser set up by the caller); false when the
// parse or the walk found nothing.
inline bool ParseAndWalk(const std::string& path) {
    static const XMLCh kLS[] = u"LS";
    xercesc::DOMImplementation* impl = xercesc::DOMImplementationRegistry::getDOMImplementation(kLS);
    std::unique_ptr<xercesc::DOMLSParser, void (*)(xercesc::DOMLSParser*)> parser(
        impl->createLSParser(xercesc::DOMImplementationLS::MODE_SYNCHRONOUS, nullptr),
        [](xercesc::DOMLSParser* p) { p->release(); });
    const xercesc::DOMDocument* document = parser->parseURI(path.c_str());
    size_t seen = 0;
    for (const xercesc::DOMNode* n = document ? document->getDocumentElement() : nullptr; n;) {
        ++seen;
        if (const xercesc::DOMNamedNodeMap* attributes = n->getAttributes())
            for (XMLSize_t i = 0; i < attributes->getLength(); ++i)
                seen += xercesc::XMLString::stringLen(attributes->item(i)->getNodeValue()) > 0;
        if (const xercesc::DOMNode* c = n->getFirstChild()) {
            n = c;
            continue;
        }
        while (n && !n->getNextSibling()) n = n->getParentNode();
        if (n) n = n->getNextSibling();
    }
    if (seen == 0) std::fprintf(stderr, "the bare parse and walk of %s found nothing\n", path.c_str());
    return seen > 0;
}

}  // namespace qlbench
