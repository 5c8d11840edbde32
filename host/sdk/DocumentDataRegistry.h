#pragma once
// Data that components keep on a document (an interface they add to
// kDocBoss) and want saved with it. A component registers, under a block
// name, the interface and two functions that turn its data into text and
// back; the host's document file holds each block's text under its name and
// hands it back when the document is opened.
//
// On saving, the host queries each registered interface on the document's
// boss and asks `write` for the text; on opening, it hands a block's text to
// `read` on the new document's interface. A block whose name nobody has
// registered, or whose interface the document lacks, is kept as it was read
// and written back unchanged on the next save.
//
// Register while the host starts or a component loads; unregister before the
// component's code goes away. Main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/sdk/IPMUnknown.h"

namespace DocumentDataRegistry {

// Writes the data of `data` (the registered interface) into `text`; false to
// leave the block out of the file (nothing to keep).
using WriteFunc = std::function<bool(const IPMUnknown& data, std::string& text)>;
// Sets `data` from the text; false with a reason in `error` when the text is
// not valid, which fails the opening of the document.
using ReadFunc = std::function<bool(IPMUnknown& data, std::string_view text, std::string& error)>;

struct Serializer {
    std::string blockName;
    PMIID iid;
    WriteFunc write;
    ReadFunc read;
};

// Block names are 1 to 64 characters of letters, digits, ".", "_" and "-".
bool IsValidBlockName(std::string_view name);

// Adds the serializer, or replaces the one of the same block name; false
// (nothing registered) for an invalid name or a missing function.
bool Register(std::string_view blockName, PMIID iid, WriteFunc write, ReadFunc read);
void Unregister(std::string_view blockName);
// The serializers in the order of their first registration.
std::vector<Serializer> GetSerializers();

}  // namespace DocumentDataRegistry
