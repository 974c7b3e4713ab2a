#include "platform/wipe.h"

#include <cstring>

namespace kx {

void wipe(std::string& secret) {
    secret.resize(secret.capacity());
    // explicit_bzero is not removed as a dead store, unlike memset before a free.
    ::explicit_bzero(secret.data(), secret.size());
    secret.clear();
}

}  // namespace kx
