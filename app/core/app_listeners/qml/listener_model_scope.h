#pragma once

// What the listener models share when their view completes them: the scope they read and the providers that may
// be missing.

#include "logging/exception_text.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QObject>

namespace corvella {

// The scope of the view's engine; a view rendered alone gets a scope of its own.
ProviderScope *listenerModelScope(QObject *object);

// The provider's object, or null where it cannot be made (no backend configured, as for a view rendered alone).
template<class T>
T *readListenerSource(ProviderScope &scope, const Provider<T> &provider)
{
    try {
        return &scope.read(provider);
    } catch (...) {
        logLine(QStringLiteral("AppListeners"), provider.name() + QStringLiteral(" unavailable: ") + currentExceptionText());
        return nullptr;
    }
}

} // namespace corvella
