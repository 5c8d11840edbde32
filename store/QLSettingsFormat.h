#pragma once
// The text of the workspace's settings file: the settings and the
// sent-document list. The format is described in QLSettingsFormat.cpp.
#include <string>
#include <string_view>

#include "host/sdk/K2Vector.h"
#include "store/QLSettingsData.h"
#include "store/api/IQLDocumentPathList.h"

class QLSettingsFormat {
public:
    static constexpr int kVersion = 1;

    static std::string Format(const QLSettingsData& settings, const K2Vector<QLDocumentPathEntry>& paths);
    // Reads a settings file's text. Fields missing from the text keep their
    // defaults. On failure answers false, leaves both outputs unchanged and
    // gives the reason in `error` (never quoting a value).
    static bool Parse(std::string_view text, QLSettingsData& settings, K2Vector<QLDocumentPathEntry>& paths,
                      std::string& error);
};
