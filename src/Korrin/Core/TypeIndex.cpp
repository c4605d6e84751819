#include "Korrin/Core/TypeIndex.h"

namespace Korrin {

size_t NextTypeIndex() {
    // Handed out before main, once for the whole process.
    static size_t next = 0;
    return next++;
}

}  // namespace Korrin
