/*
 * Keeps two kinds of quiet per application name. Mutes live in the store: a change reads the whole
 * set, alters it and writes it back. Snoozes are end times in m_snoozed. The two are not combined
 * here, so a caller that respects both asks muted() and snoozed().
 */
#include "host/meeting/meeting_mutes.h"

#include "host/meeting/meeting_settings_store.h"

#include <QStringList>

namespace corvella {

MeetingMutes::MeetingMutes(MeetingSettingsStore &store, std::function<QDateTime()> now)
    : m_store(store)
    , m_now(std::move(now))
{
}

QSet<QString> MeetingMutes::mutedApps() const
{
    const QStringList names = m_store.mutedApps();
    return QSet<QString>(names.cbegin(), names.cend());
}

bool MeetingMutes::muted(const QString &name) const
{
    return mutedApps().contains(name);
}

void MeetingMutes::mute(const QString &name)
{
    QSet<QString> names = mutedApps();
    names.insert(name);
    writeMuted(names);
}

void MeetingMutes::setAskFor(const QString &name, bool on)
{
    QSet<QString> names = mutedApps();
    if (on)
        names.remove(name);
    else
        names.insert(name);
    writeMuted(names);
}

void MeetingMutes::snooze(const QString &name)
{
    // A second snooze replaces the first and starts the hour again: snoozed at 10:00 and again at
    // 10:30, it ends at 11:30.
    m_snoozed.insert(name, m_now().addSecs(kSnoozeSeconds));
}

bool MeetingMutes::snoozed(const QString &name) const
{
    const auto until = m_snoozed.constFind(name);
    return until != m_snoozed.cend() && until.value() > m_now();
}

void MeetingMutes::forgetAll()
{
    m_store.forgetMutedApps();
    m_snoozed.clear();
}

void MeetingMutes::writeMuted(const QSet<QString> &names)
{
    m_store.setMutedApps(QStringList(names.cbegin(), names.cend()));
}

} // namespace corvella
