#include "core/app_listeners/qml/listener_model_scope.h"

#include <QQmlEngine>

namespace corvella {

ProviderScope *listenerModelScope(QObject *object)
{
    ProviderScope *scope = ProviderScope::of(object);
    if (!scope) {
        // A view rendered alone gets a scope of its own.
        QQmlEngine *engine = qmlEngine(object);
        scope = new ProviderScope(engine);
        scope->attachTo(engine);
    }
    return scope;
}

} // namespace corvella
