#pragma once

// Which notes are being regenerated, kept for the app's life, not by any view, so that leaving a note and
// coming back still shows the run, and a second press anywhere starts nothing.

#include "providers/provider_scope.h"

#include <QObject>
#include <QSet>
#include <QString>

namespace corvella {

class SummaryRegenerations : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    bool isRunning(const QString &noteId) const { return m_running.contains(noteId); }
    // False when the note's run had already started.
    bool start(const QString &noteId);
    void finish(const QString &noteId);

signals:
    void changed(const QString &noteId);

private:
    QSet<QString> m_running;
};

extern const Provider<SummaryRegenerations> summaryRegeneratingProvider;

} // namespace corvella
