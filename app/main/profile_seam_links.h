#pragma once

class QQmlEngine;

namespace corvella {

class HomeSources;
class ProviderScope;

// The profile where other areas show or wait for it: the sidebar's name and photo, the first-run prompts'
// wait for the profile and their reload, and the picture dialog of the photo change.
void installProfileLinks(ProviderScope &scope, QQmlEngine &engine);

// The home screen's greeting and use cases follow the profile; its pull to refresh loads the profile again.
void linkHomeProfile(ProviderScope &scope, HomeSources &sources);

} // namespace corvella
