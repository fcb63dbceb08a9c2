#pragma once

#include "domain/notes/models/note.h"
#include "providers/provider.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace corvella {

// One recording waiting to be appended to a note by the processing screen.
class ProcessingRequest : public QObject
{
    Q_OBJECT
public:
    ProcessingRequest(QString id, QByteArray audio, double durationSeconds, Note note, QObject *parent = nullptr);

    const QString &id() const { return m_id; }
    const QByteArray &audio() const { return m_audio; }
    double durationSeconds() const { return m_durationSeconds; }
    const Note &note() const { return m_note; }
    // True once the append completed; false when cancelled or not finished.
    bool appended() const { return m_appended; }
    bool isFinished() const { return m_finished; }

    // The first call decides the result; later ones are ignored.
    void finish(bool appended);

signals:
    void finished();

private:
    QString m_id;
    QByteArray m_audio;
    double m_durationSeconds;
    Note m_note;
    bool m_appended = false;
    bool m_finished = false;
};

} // namespace corvella
