/*
 * Gives views one QML object through which they reach the session notifiers of the provider scope.
 * The engine calls create, which finds the scope or makes one; each property then reads its
 * provider through readOrNull, so a notifier that cannot be made appears as null in QML instead of
 * throwing.
 */
#include "core/session/qml/session_singleton.h"

#include "logging/exception_text.h"
#include "logging/log.h"

namespace corvella {

SessionSingleton::SessionSingleton(ProviderScope *scope, QObject *parent)
    : QObject(parent)
    , m_scope(scope)
{
}

SessionSingleton *SessionSingleton::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    ProviderScope *scope = ProviderScope::ofEngine(qmlEngine);
    if (!scope) {
        // An engine without the app's scope (a component rendered alone) gets a scope of its own.
        scope = new ProviderScope(qmlEngine);
        scope->attachTo(qmlEngine);
    }
    return new SessionSingleton(scope, qmlEngine);
}

template<class T>
T *SessionSingleton::readOrNull(const Provider<T> &provider) const
{
    // Null once the scope has been destroyed, which can happen while this object still exists.
    if (!m_scope)
        return nullptr;
    try {
        T *object = &m_scope->read(provider);
        // The scope owns the notifier, so the QML garbage collector must not delete it.
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
        return object;
    } catch (...) {
        logLine(QStringLiteral("Session"), provider.name() + QStringLiteral(" unavailable: ") + currentExceptionText());
        return nullptr;
    }
}

CurrentUserNotifier *SessionSingleton::currentUser() const
{
    return readOrNull(currentUserProvider);
}

IsGuestNotifier *SessionSingleton::isGuest() const
{
    return readOrNull(isGuestProvider);
}

SessionExpiredNotifier *SessionSingleton::sessionExpired() const
{
    return readOrNull(sessionExpiredProvider);
}

ActiveNoteIdNotifier *SessionSingleton::activeNoteId() const
{
    return readOrNull(activeNoteIdProvider);
}

BottomSheetCountNotifier *SessionSingleton::bottomSheetCount() const
{
    return readOrNull(bottomSheetCountProvider);
}

} // namespace corvella
