#pragma once

#include <QList>
#include <QMutex>
#include <QString>

#include <optional>

namespace corvella::backend {

// What the recogniser answers for one window when a test has scripted it: a text, or a failure, after a
// delay. Tests use it to hold a job at a known window or make it fail there.
struct ScriptedWindow {
    QString text;
    QString failure; // non-empty: the window fails with this detail
    int delayMs = 0;
};

// The scripted windows, taken one per window in order by any worker; an empty script leaves the real
// recogniser in charge. Shared between the event loop (the test hook) and the workers.
class RecogniserScript
{
public:
    void set(QList<ScriptedWindow> windows);
    bool isActive() const;
    // The next scripted window; once the script is used up every further window hears nothing.
    ScriptedWindow take();

private:
    mutable QMutex m_mutex;
    QList<ScriptedWindow> m_windows;
    bool m_active = false;
};

} // namespace corvella::backend
