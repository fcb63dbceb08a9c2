#include "host/dictation/dictation.h"

#include "host/platform/accessible_tree.h"
#include "host/platform/global_hot_keys.h"
#include "host/platform/key_watch.h"
#include "logging/log.h"

// How dictation is watched for: the held key or the shortcut, started and stopped with the user's switch, and
// what the settings pages are told of it.
namespace corvella {

quint32 Dictation::keysymOfKey(const QString &key)
{
    if (key == QLatin1String("leftOption"))
        return kLeftAlt;
    if (key == QLatin1String("fn"))
        return kFn;
    return kRightAlt;
}

bool Dictation::isWatching() const
{
    return copies() ? m_desktop.hotKeys.has(GlobalHotKeys::dictationShortcut) : m_desktop.keys.watching();
}

void Dictation::startWatching()
{
    if (copies()) {
        registerShortcut();
        return;
    }
    if (m_desktop.keys.watching())
        return;
    if (!m_desktop.keys.start(keysymOfKey(m_shell.dictationKey()))) {
        logLine(QStringLiteral("Dictation"), QStringLiteral("the dictation key cannot be watched on this desktop"));
        return;
    }
    m_desktop.tree.follow();
}

void Dictation::stopWatching()
{
    if (m_phase.is(DictationPhase::Kind::listening) || m_phase.is(DictationPhase::Kind::writing))
        cancel(false);
    m_keyDown = false;
    m_desktop.keys.stop();
    m_desktop.hotKeys.remove(GlobalHotKeys::dictationShortcut);
    m_desktop.tree.stopFollowing();
}

void Dictation::resume()
{
    if (m_shell.dictationOn())
        startWatching();
}

void Dictation::turnOn()
{
    startWatching();
    if (copies() || isWatching())
        return;
    // Said where the user just asked for it, so that the switch staying off is not a mystery.
    logLine(QStringLiteral("Dictation"), QStringLiteral("turned on, but no dictation key can be watched here"));
    flash(label(QStringLiteral("dictNoKeyWatch"), QStringLiteral("This desktop does not let Corvella watch a dictation key")),
          QStringLiteral("hand.raised"), 2500);
}

QVariantMap Dictation::settingAnswers() const
{
    const bool keyWatchable =
        !copies() && (m_desktop.keys.watching() || m_desktop.keys.canWatchKey(keysymOfKey(m_shell.dictationKey())));
    return {{QStringLiteral("dictationMode"), copies() ? QStringLiteral("copy") : QStringLiteral("type")},
            {QStringLiteral("inputMonitoring"), keyWatchable}};
}

} // namespace corvella
