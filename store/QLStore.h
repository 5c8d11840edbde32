#pragma once
// Loading the store component into the host's object model.
namespace QLStore {
// Installs the store's implementations and classes (the workspace and
// document interfaces and the four commands).
void Register();
}  // namespace QLStore
