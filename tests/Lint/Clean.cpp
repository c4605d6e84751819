#include "Clean.h"

int Columns(float width) {
    return Rows(width) + Engine::Math::TruncateToInt(width);
}
