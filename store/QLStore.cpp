#include "store/QLStore.h"

namespace QLStore {
void Register() {}
}  // namespace QLStore
