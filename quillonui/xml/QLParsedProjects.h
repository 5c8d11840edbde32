#pragma once
// The parse of the cached projects document that a refresh has just made.
//
// A projects reply is parsed once to be judged; when it becomes the cached
// projects document (projects.xml), its parse is kept here so that the tree
// build that follows the refresh takes it instead of parsing the same bytes
// again. What is kept is handed out only while the file is still the one the
// reply became (same file, size and modification time); anything else parses
// the file as before. At most one parse is kept; it goes when it is taken,
// when the next one is kept and at the plug-in's shut-down. Main thread only.
#include <memory>
#include <string_view>

class QLXmlDataHandling;

class QLParsedProjects {
public:
    QLParsedProjects() = delete;

    // Keeps `reader`, holding the parse of the reply that has just replaced
    // the file at `projectsPath`, in place of anything kept before.
    static void Keep(std::unique_ptr<QLXmlDataHandling> reader, std::string_view projectsPath);
    // The kept parse when it is the parse of the file at `path` as that file
    // is now; null otherwise. Nothing stays kept either way.
    static std::unique_ptr<QLXmlDataHandling> Take(std::string_view path);
    // Frees what is kept (before the XML parser is shut down).
    static void Drop();
};
