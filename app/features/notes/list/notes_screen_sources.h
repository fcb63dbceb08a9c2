#pragma once

#include "features/notes/list/notes_screen_sample.h"
#include "core/network/is_online_notifier.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

namespace corvella {

class FolderCountsNotifier;
class FoldersNotifier;
class IsOnlineNotifier;
class NotesNotifier;
class PendingSyncIdsNotifier;
class ProviderScope;

// Where the notes screen reads what it shows: the notes store, the folders and their counts, the network and
// the notes waiting to sync, or a preview's sample in their place. Without either it reads as a store that is
// still loading. It only reads; the screen decides what to make of it.
class NotesScreenSources : public QObject
{
    Q_OBJECT
public:
    explicit NotesScreenSources(QObject *parent = nullptr);
    ~NotesScreenSources() override;

    // Reads the providers; throws without a session. listen() then follows them.
    void attach(ProviderScope &scope);
    void listen();
    // Shows the sample from now on instead of the providers.
    void showSample(NotesScreenSample sample);
    bool sampled() const { return m_sample != nullptr; }

    // The live notifiers, null when not attached or shown a sample.
    NotesNotifier *notes() const;
    FoldersNotifier *folderList() const;

    QList<Note> loadedNotes() const;
    // The loaded notes the list shows for the folder filter, newest first.
    QList<Note> visibleNotes(const std::optional<QString> &folderKey) const;
    // The folder's window; an empty one without a folder filter.
    FolderViewState window(const std::optional<QString> &folderKey) const;
    bool online() const;
    bool moreToLoad(const std::optional<QString> &folderKey) const;
    bool folderUnloaded(const std::optional<QString> &folderKey) const;
    std::optional<QList<Folder>> folders() const;
    std::optional<Folder> folderRecord(const std::optional<QString> &folderKey) const;
    // The server's counts; none for a sample.
    std::optional<FolderCounts> counts() const;
    int pendingCount() const;
    // "data", "loading" or "error".
    QString status() const;

signals:
    // Any source changed.
    void changed();
    // After changed, for what the screen does besides showing it.
    void notesChanged();
    void foldersChanged();
    void onlineChanged(bool online);

private:
    QPointer<NotesNotifier> m_notes;
    QPointer<FoldersNotifier> m_folders;
    QPointer<FolderCountsNotifier> m_counts;
    QPointer<IsOnlineNotifier> m_online;
    QPointer<PendingSyncIdsNotifier> m_pending;
    std::unique_ptr<NotesScreenSample> m_sample;
};

} // namespace corvella
