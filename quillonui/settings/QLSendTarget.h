#pragma once
// The send targets as the settings store them (IQLSettings SendTo): the one
// place these texts are written.
namespace QLSendTarget {

inline constexpr const char* kQuillon = "Quillon";
inline constexpr const char* kFolder = "Folder";
inline constexpr const char* kFTP = "FTP Server";
inline constexpr const char* kIDServer = "InDesign Server";

}  // namespace QLSendTarget
