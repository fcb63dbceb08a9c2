/*
 * Passes the app's reduced-motion preference on to QML, both its value and its change signal.
 */
#include "features/todos/todo_motion.h"

#include "core/motion/motion_preference.h"
#include "providers/provider_scope.h"

namespace corvella {

TodoMotion::TodoMotion(MotionPreference *preference, QObject *parent)
    : QObject(parent)
    , m_preference(preference)
{
    if (preference)
        connect(preference, &MotionPreference::reducedChanged, this, &TodoMotion::reducedChanged);
}

TodoMotion *TodoMotion::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    ProviderScope *scope = ProviderScope::ofEngine(qmlEngine);
    // An engine without a scope gives a null preference, which the constructor and reduced() both
    // accept.
    return new TodoMotion(scope ? &scope->read(motionPreferenceProvider) : nullptr, qmlEngine);
}

bool TodoMotion::reduced() const
{
    // The platform's setting also takes over if the preference is destroyed first, as the guarded
    // pointer then reads as null.
    return m_preference ? m_preference->reduced() : MotionPreference::platformReducesMotion();
}

} // namespace corvella
