#pragma once

#include "providers/provider.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace corvella {

// Saves of a note's edited minutes, one after another per note, each with the newest text asked for: an
// older save can never land last. Lives with the app, so a save asked for as the sheet closes still runs.
class MinutesSaveQueue : public QObject
{
    Q_OBJECT
public:
    // Writes the minutes of a note (none clears them); may throw.
    using Save = std::function<QCoro::Task<>(QString noteId, std::optional<QString> text)>;

    explicit MinutesSaveQueue(Save save, QObject *parent = nullptr);
    ~MinutesSaveQueue() override;

    // Queues the text; a text queued earlier that has not started is dropped for it. Failures are logged and
    // ignored: the next changed text tries again.
    void save(const QString &noteId, std::optional<QString> text);
    bool idle() const { return m_running.isEmpty(); }

signals:
    // Every queued save has finished.
    void settled();

private:
    QCoro::Task<> drain(QString noteId);

    Save m_save;
    QHash<QString, std::optional<QString>> m_waiting;
    QSet<QString> m_running;
};

extern const Provider<MinutesSaveQueue> minutesSaveQueueProvider;

} // namespace corvella
