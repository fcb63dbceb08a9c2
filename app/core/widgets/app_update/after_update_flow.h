#pragma once

#include "after_update_host.h"
#include "core/network/triage_timer.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

namespace corvella {

// Once per prompt: asks for the notes since the last seen build and, when there are any, waits for a quiet
// moment in the shell (up to 20 tries 3 s apart) to open the after-update sheet. The run is marked seen only
// once the sheet has closed, so a sheet that never found its moment is offered again at the next start.
class AfterUpdateFlow : public QObject
{
    Q_OBJECT
public:
    using TimerFactory = std::function<std::unique_ptr<TriageTimer>()>;
    static constexpr int kAttempts = 20;
    static constexpr std::chrono::milliseconds kAttemptGap{3000};

    AfterUpdateFlow(AfterUpdateHost &host, TimerFactory timers, QObject *parent = nullptr);

    // Starts the run; later calls do nothing.
    void begin();
    // The sheet has closed: the run counts as seen.
    void sheetClosed();
    bool started() const { return m_started; }
    bool sheetShown() const { return m_shown; }

signals:
    // The wait for a quiet moment ended: true when the sheet was shown (and has closed), false when it gave up.
    void finished(bool shown);

private:
    QCoro::Task<> run();
    void attempt();

    AfterUpdateHost &m_host;
    TimerFactory m_timers;
    std::unique_ptr<TriageTimer> m_timer;
    QList<AppReleaseNote> m_notes;
    QString m_version;
    int m_attempts = 0;
    bool m_started = false;
    bool m_shown = false;
    bool m_closed = false;
};

// The notes' Markdown bodies that are present, in list order, one line break apart.
QString joinedReleaseNotes(const QList<AppReleaseNote> &notes);
// "You’re on 1.5.0 🎉", in the view language.
QString afterUpdateTitle(const QString &version, bool burmese);

} // namespace corvella
