#pragma once

// Included by two units: its cast is told once.
inline int Cells(float length) {
    return static_cast<int>(length / 2);  // refused
}
