#include "platform/qt/secret_text.h"

namespace kx {

void wipe(QString& secret) {
    // fill() writes in place when this string is the only holder of its
    // characters; a shared copy is detached, and the other holder's copy
    // goes with that holder.
    secret.fill(QChar(0));
    secret.clear();
}

}  // namespace kx
