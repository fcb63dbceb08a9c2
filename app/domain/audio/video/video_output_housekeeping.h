#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace corvella {

// Removes what extractions and the file picker leave in the app's private temporary folder: outputs of
// VideoAudioExtractor that nobody took, and the picker's copies of a video once its import is done. Never fails:
// a file that cannot be removed now is tried again at a later sweep.
class VideoOutputHousekeeping
{
public:
    // The app's private temporary folder; may throw when it cannot be made.
    using FolderSource = std::function<QString()>;

    explicit VideoOutputHousekeeping(FolderSource temporaryFolder);

    // Removes outputs older than a day from the private temporary folder: those a crash or an interrupted
    // import left behind.
    void sweepOldOutputs() const;
    static void sweepOldOutputs(const QString &temporaryFolder);

    // Removes the copies of a picked video that the app made in its private temporary folder. A video picked
    // from anywhere else is the user's own file (on this platform the picker hands over the original) and stays.
    void deletePickerCopies(const QString &path) const;
    // Removes `path` when it lies directly in one of `roots`, and the files of the same name in those roots'
    // "-Inbox" folders. Folders are compared after links are resolved.
    static void deletePickerCopies(const QString &path, const QStringList &roots);

private:
    FolderSource m_temporaryFolder;
};

} // namespace corvella
