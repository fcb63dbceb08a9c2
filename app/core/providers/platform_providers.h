#pragma once

#include "boxes/box_store.h"
#include "keychain/keychain_store.h"
#include "preferences/preferences.h"
#include "providers/provider_scope.h"

namespace corvella {

// The app's one keychain store.
extern const Provider<KeychainStore> keychainStoreProvider;
// The app's small preferences file.
extern const Provider<Preferences> preferencesProvider;
// The key-value box store, in the app's data folder.
extern const Provider<BoxStore> boxStoreProvider;

} // namespace corvella
