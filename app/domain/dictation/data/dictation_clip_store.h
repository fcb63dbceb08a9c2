#pragma once

#include "domain/dictation/models/dictation_entry.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace corvella {

// The folder of kept dictation clips ("dictation-failed" in the app's data folder): one file per failed
// entry, named by the entry's id and the clip's kind. A clip is always found by the id, never by a path read
// back from the list, and only ids shaped as UUIDs name a file.
class DictationClipStore
{
public:
    explicit DictationClipStore(QString folder);

    const QString &folder() const { return m_folder; }
    // The file of a clip, empty for an id that is not a UUID.
    QString pathFor(const QString &id, const QString &mime) const;

    // Writes the clip to a work file, flushes it to disk and renames it into place. Gives the path, or throws
    // std::runtime_error.
    QString write(const QString &id, const QString &mime, const QByteArray &audio) const;
    // The entry's clip, none when it has none or the file is gone.
    std::optional<QByteArray> read(const DictationEntry &entry) const;
    // Removes the entry's clip if there is one; failures are ignored.
    void remove(const DictationEntry &entry) const;
    // Removes every file of the folder that none of the ids names (clips of entries that are gone, work
    // files a stop left behind).
    void sweep(const QSet<QString> &keptIds) const;

    static QString extensionFor(const QString &mime);

private:
    QString m_folder;
};

} // namespace corvella
