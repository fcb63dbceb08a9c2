#pragma once

#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QString>

#include <functional>

namespace corvella {

class MeetingSettingsStore;

// The call applications the user does not want to be asked about: muted for good (kept in the settings), or
// snoozed for an hour (in memory only, so a restart forgets it).
class MeetingMutes
{
public:
    static constexpr qint64 kSnoozeSeconds = 3600;

    // The store is not owned; `now` is the clock snoozes are measured by.
    MeetingMutes(MeetingSettingsStore &store, std::function<QDateTime()> now);

    // Read afresh from the settings each time.
    QSet<QString> mutedApps() const;
    bool muted(const QString &name) const;
    void mute(const QString &name);
    // The settings' "ask for this application": on takes it off the muted set, off adds it.
    void setAskFor(const QString &name, bool on);
    void snooze(const QString &name);
    // A snooze until a time later than now.
    bool snoozed(const QString &name) const;
    // Every application asks again.
    void forgetAll();

private:
    void writeMuted(const QSet<QString> &names);

    MeetingSettingsStore &m_store;
    std::function<QDateTime()> m_now;
    QMap<QString, QDateTime> m_snoozed;
};

} // namespace corvella
