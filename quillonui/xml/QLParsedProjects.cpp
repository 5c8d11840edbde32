/*
 * Keeps at most one finished parse in a function-local static slot, with the stamp (device, inode,
 * size, modification time) of the file it became. Keep empties the slot first and fills it only
 * for a successful parse of a readable regular file; Take always empties it and returns the parse
 * only when the file's stamp is unchanged.
 */
#include "quillonui/xml/QLParsedProjects.h"

#include <sys/stat.h>

#include <string>

#include "quillonui/xml/QLXmlDataHandling.h"

namespace {

// What tells one state of a file from another.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedSeconds = 0;
    long modifiedNanoseconds = 0;

    bool operator==(const FileStamp&) const = default;
};

bool StampOf(std::string_view path, FileStamp& stamp) {
    struct stat info {};
    // A stat failure, or a path that is not a regular file, gives no stamp.
    if (::stat(std::string(path).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    stamp = FileStamp{info.st_dev, info.st_ino, info.st_size, static_cast<long long>(info.st_mtim.tv_sec),
                      info.st_mtim.tv_nsec};
    return true;
}

struct Kept {
    std::unique_ptr<QLXmlDataHandling> reader;
    FileStamp stamp;
};

Kept& Slot() {
    static Kept kept;
    return kept;
}

}  // namespace

void QLParsedProjects::Keep(std::unique_ptr<QLXmlDataHandling> reader, std::string_view projectsPath) {
    Kept& kept = Slot();
    kept.reader.reset();
    if (!reader || reader->IsParseFailed() || !StampOf(projectsPath, kept.stamp)) return;
    kept.reader = std::move(reader);
}

std::unique_ptr<QLXmlDataHandling> QLParsedProjects::Take(std::string_view path) {
    Kept& kept = Slot();
    std::unique_ptr<QLXmlDataHandling> reader = std::move(kept.reader);
    FileStamp now;
    // The slot is already empty here, so a parse that no longer matches is freed on return.
    if (!reader || !StampOf(path, now) || !(now == kept.stamp)) return nullptr;
    return reader;
}

void QLParsedProjects::Drop() { Slot().reader.reset(); }
