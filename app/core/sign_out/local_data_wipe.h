#pragma once

#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QString>

#include <functional>

namespace corvella {

class BoxStore;

// The boxes the wipe empties.
inline const QString recentSearchesBoxName = QStringLiteral("recent_searches");
inline const QString backgroundUploadsBoxName = QStringLiteral("background_uploads");

// A name in the app's temporary folder that holds a recording or its chunks.
bool isRecordingTempEntry(const QString &name);
// A name in the app's temporary folder that the app made (recordings included).
bool isAppTempEntry(const QString &name);

// Deletes the signed-in user's files, temporary recordings and boxes from the app's own folders. Only the
// app's documents folder and its private temporary folder are touched; links are removed, never followed.
// File work runs on a worker thread. Nothing here throws: each failure is logged and the next step runs.
class LocalDataWipe
{
public:
    // temporaryFolder gives the app's private temporary folder; it may throw when that folder is not safe
    // to use, which skips the temporary entries.
    LocalDataWipe(QString documentsFolder, std::function<QString()> temporaryFolder, BoxStore &boxes);

    QString documentsFolder() const { return m_documents; }

    QCoro::Task<> wipeLocalUserData(bool keepRecordings = false);

    // Entries in the box "background_uploads"; 0 when it cannot be read.
    QCoro::Task<int> queuedUploadCount();

    // Whether a recording or its chunks are still in the temporary folder.
    QCoro::Task<bool> hasRecordingEntries();

private:
    QString m_documents;
    std::function<QString()> m_temporaryFolder;
    BoxStore &m_boxes;
};

// The wipe over the app's standard folders and its box store.
extern const Provider<LocalDataWipe> localDataWipeProvider;

} // namespace corvella
