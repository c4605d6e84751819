/*
 * Registers the install tracker's components and the publisher's loader with reflection, listing
 * the fields that each one exposes to it.
 */
#include "Korrin/Analytics/InstallTracker.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(AInstallTrackerComponent, Component) {}
REFLECT(InstallTrackerDeepLinkingComponent, AInstallTrackerComponent) {}

REFLECT(InstallTrackerManager, Component) {
    FIELD(_DevKey);
    FIELD(_AppID);
    FIELD(_Components);
}

REFLECT(PublisherLoader, Object) {
    FIELD(_PublisherTemplate);
}

}  // namespace Korrin
