#pragma once

#include "Engine/Time/DateTime.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// How the backend's times read on the device's clock. The backend stamps what it keeps by its own clock; a device on
/// a clock of its own, such as a virtual one, notes where both clocks stand at each end of every exchange, so that the
/// cloud's times compare with its own as they would on a phone. This one, for a device on the real clock, reads them
/// as they are.
class BackendClockMap {
public:
    virtual ~BackendClockMap() = default;

    /// Told as each request leaves for the backend, and again as its answer, or the failure to reach it, arrives.
    virtual void Sample() {}
    virtual DateTime ToDevice(DateTime server) const { return server; }
};

}  // namespace Korrin
