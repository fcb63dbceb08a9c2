/*
 * Gives views one reduced-motion flag, read from the preference or, without one, from the
 * platform.
 */
#include "features/notes/widgets/notes_motion.h"

#include "core/motion/motion_preference.h"
#include "providers/provider_scope.h"

namespace corvella {

NotesMotion::NotesMotion(MotionPreference *preference, QObject *parent)
    : QObject(parent)
    , m_preference(preference)
{
    if (preference)
        connect(preference, &MotionPreference::reducedChanged, this, &NotesMotion::reducedChanged);
}

NotesMotion *NotesMotion::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    ProviderScope *scope = ProviderScope::ofEngine(qmlEngine);
    return new NotesMotion(scope ? &scope->read(motionPreferenceProvider) : nullptr, qmlEngine);
}

bool NotesMotion::reduced() const
{
    // The pointer clears itself if the preference is destroyed first, and the platform's setting
    // answers from then on.
    return m_preference ? m_preference->reduced() : MotionPreference::platformReducesMotion();
}

} // namespace corvella
