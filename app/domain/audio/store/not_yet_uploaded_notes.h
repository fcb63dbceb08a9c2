#pragma once

#include <QObject>
#include <QSet>
#include <QString>

namespace corvella {

// Notes whose recording has not reached the cloud although no upload job may exist for it, from two sources:
// the saves of this run that ended without an upload (kept on this device, or refused) and the notes the
// backend reports as missing their audio. The local audio store never evicts their recordings, which may be
// the only copy. Empty at start.
class NotYetUploadedNotes : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Replaces the notes whose save ended without an upload.
    void setSavedOnlyHere(QSet<QString> noteIds);
    // Replaces the notes the backend lists as missing their cloud audio.
    void setMissingInCloud(QSet<QString> noteIds);
    // Both sources together.
    QSet<QString> ids() const { return m_savedOnlyHere + m_missingInCloud; }

signals:
    void changed();

private:
    QSet<QString> m_savedOnlyHere;
    QSet<QString> m_missingInCloud;
};

} // namespace corvella
