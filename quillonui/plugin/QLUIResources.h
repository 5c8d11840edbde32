#pragma once
// The plug-in's resource definitions: which boss classes its implementations
// sit on, and the English texts of its message keys.
namespace QLUIResources {

void InstallClasses();
void RemoveClasses();
void InstallStrings();

}  // namespace QLUIResources
