#pragma once

#include "core/device/backend_client_device_backend.h"
#include "core/device/device_identity.h"
#include "core/device/device_registrar.h"
#include "core/device/session_tracker.h"
#include "providers/provider_scope.h"

#include <QMetaObject>

namespace corvella {

class BackendClient;

// The backend client as the device services see it.
extern const Provider<DeviceBackend> deviceBackendProvider;
// One DeviceIdentity over the app's keychain store (and the box store for its fallback copy).
extern const Provider<DeviceIdentity> deviceIdentityProvider;
extern const Provider<DeviceRegistrar> deviceRegistrarProvider;
extern const Provider<SessionTracker> sessionTrackerProvider;

// On every sign-in event of the client, records this device for the user: a fresh DeviceIdentity and
// DeviceRegistrar start DeviceRegistrar::claim, which nobody waits for. Other events are ignored. The
// subscription lasts as long as the client; the keychain and box stores must outlive it.
QMetaObject::Connection claimDeviceOnEverySignIn(BackendClient &client, KeychainStore &keychain, BoxStore *boxes);

} // namespace corvella
