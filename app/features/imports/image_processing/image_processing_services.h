#pragma once

#include "features/imports/image_processing/image_processing_run.h"

#include <QVariantMap>

namespace corvella {

class ProviderScope;
class Router;

// The run's services over the app's session, backend functions, notes list and analytics.
ImageProcessingServices imageProcessingServices(ProviderScope &scope);

// Closes the photo pages above the page they were opened from; then, for a location, opens the note on top
// of the home tab.
void leavePhotoScreens(Router &router, const QString &location);

// Replaces the photo page on top (when one is) with the page at `route`.
void replacePhotoPage(Router &router, const QString &route, const QVariantMap &arguments);

} // namespace corvella
