#include "Casts.h"

int Twice(float length) {
    return 2 * Cells(length);
}
