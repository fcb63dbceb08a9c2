#pragma once

// Writing a note out as a file where the user chooses: the text formats, the PDF and the recording (its
// trimmed copy when that file exists), with the "note_exported" event once the file is written.

#include "domain/audio/store/local_audio_entry.h"
#include "features/notes/downloads/download_formats.h"
#include "domain/notes/models/note.h"
#include "providers/provider.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace corvella {

class AnalyticsClient;
class ShareTarget;

struct DownloadOutcome
{
    enum class Kind { saved, dismissed, offline, failed };
    Kind kind = Kind::dismissed;
    QString path = {}; // where the file was written
    QString message = {}; // the error to show when it failed
};

class NoteDownloads
{
public:
    using FindAudio = std::function<QCoro::Task<std::optional<LocalAudioEntry>>(QString noteId)>;

    struct Dependencies
    {
        // Neither is owned; both must outlive the downloads.
        ShareTarget *target = nullptr;
        AnalyticsClient *analytics = nullptr;
        // The note's recording on this device, if any.
        FindAudio localAudio;
        // The note's recording, downloaded into this device's store first when it has none.
        FindAudio fetchAudio;
    };

    explicit NoteDownloads(Dependencies dependencies);

    // Whether the note has audio to download: a recording on this device or one in the cloud.
    QCoro::Task<bool> hasAudio(Note note);

    // Asks where and writes the file. For the audio without a recording on this device, requireOnline is
    // asked first (it shows the offline toast itself) and fetching is told while the download runs.
    QCoro::Task<DownloadOutcome> download(QPointer<QObject> context, Note note, DownloadFormat format,
                                          std::function<bool()> requireOnline = {},
                                          std::function<void(bool)> fetching = {});

private:
    QCoro::Task<DownloadOutcome> downloadText(QPointer<QObject> context, Note note, DownloadFormat format);
    QCoro::Task<DownloadOutcome> downloadPdf(QPointer<QObject> context, Note note);
    QCoro::Task<DownloadOutcome> downloadAudio(QPointer<QObject> context, Note note, std::function<bool()> requireOnline,
                                               std::function<void(bool)> fetching);
    void track(DownloadFormat format);

    Dependencies m_deps;
};

extern const Provider<NoteDownloads> noteDownloadsProvider;

} // namespace corvella
