#pragma once
// The document commands a plug-in runs: opening a document file, saving a
// document in place or under a new file. Each answers kSuccess, kCancel or kFailure and records the
// answer as the global error code (ErrorUtils). They run the session's
// IDocFileHandler; without a session they fail.
#include "host/sdk/IDFile.h"
#include "host/sdk/UIDRef.h"
#include "host/sdk/UIFlags.h"

namespace DocumentCommands {

ErrorCode Save(const UIDRef& doc, int32 uiFlags = kFullUI);
ErrorCode SaveAs(const UIDRef& doc, const IDFile& file, int32 uiFlags = kFullUI);
// Opens the file; it becomes the front document (see IDocFileHandler::Open).
ErrorCode Open(const IDFile& file, int32 uiFlags = kFullUI, UIDRef* opened = nullptr);

}  // namespace DocumentCommands
