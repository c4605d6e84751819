#pragma once

namespace Korrin {

/// Something that may be authored incompletely, and says whether it can be used as it is.
class IValid {
public:
    virtual ~IValid() = default;
    virtual bool IsValid() const = 0;

protected:
    IValid() = default;
    IValid(const IValid&) = default;
    IValid& operator=(const IValid&) = default;
};

}  // namespace Korrin
