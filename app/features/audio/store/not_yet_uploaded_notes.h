#pragma once

#include <QObject>
#include <QSet>
#include <QString>

namespace corvella {

// Notes whose recording has not reached the cloud although no upload job exists for it: a save that ended
// without an upload (signed out, or its retry failed) and the notes the backend reports as missing their
// audio. The local audio store never evicts their recordings, which may be the only copy. Empty at start.
class NotYetUploadedNotes : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void add(const QString &noteId);
    void remove(const QString &noteId);
    QSet<QString> ids() const { return m_ids; }

signals:
    void changed();

private:
    QSet<QString> m_ids;
};

} // namespace corvella
