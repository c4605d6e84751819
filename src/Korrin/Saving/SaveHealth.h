#pragma once

namespace Korrin {

/// How much of a stored text could be read.
enum class Readable { Not, Partly, Whole };

/// What has gone wrong with the saves since the start, so that the player can be told once, in the game's words.
namespace SaveHealth {

enum class Problem {
    LeftOut,   ///< Some saved values could not be read, and took their defaults.
    Restored,  ///< A save that could not be read was replaced by its backup.
    Refused,   ///< The device has refused to write a save; the writer keeps trying.
};

void Report(Problem problem);
bool HasHappened(Problem problem);
/// True the first time that it is asked after the problem has happened, so that the player hears of it once.
bool TakeUntold(Problem problem);

}  // namespace SaveHealth

}  // namespace Korrin
