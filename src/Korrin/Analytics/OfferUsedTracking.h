#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {

class IOfferConsumer;
struct OfferConsumedArgs;

/// Reports "OfferConsumed", with the offer's id as "offer", each time the offer button of its own object is used.
class OfferUsedTracking final : public Component {
    REFLECTED(OfferUsedTracking);

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    void OnOfferConsumed(Object& sender, const OfferConsumedArgs& args);

    Weak<IOfferConsumer> _consumer;
};

}  // namespace Korrin
