#pragma once

#include "domain/notes/state/folder_windows.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace corvella {

class NotesNotifier;

// What paging reads and starts in the note store; the notes list's own notifier in the app, a fake in tests.
class NotesPagingPort
{
public:
    virtual ~NotesPagingPort() = default;
    virtual bool isOnline() const = 0;
    virtual bool hasMore() const = 0;
    virtual bool loadingMore() const = 0;
    virtual bool cacheExhausted() const = 0;
    virtual FolderViewState folderView(const QString &key) const = 0;
    // Both fail with the store's error.
    virtual QCoro::Task<> loadMore() = 0;
    virtual QCoro::Task<> loadMoreFolder(QString key) = 0;
};

// The port over the app's notes notifier (not owned) and a reading of connectivity.
class NotesNotifierPagingPort final : public NotesPagingPort
{
public:
    NotesNotifierPagingPort(NotesNotifier &notes, std::function<bool()> isOnline)
        : m_notes(notes)
        , m_online(std::move(isOnline))
    {
    }
    bool isOnline() const override;
    bool hasMore() const override;
    bool loadingMore() const override;
    bool cacheExhausted() const override;
    FolderViewState folderView(const QString &key) const override;
    QCoro::Task<> loadMore() override;
    QCoro::Task<> loadMoreFolder(QString key) override;

private:
    NotesNotifier &m_notes;
    std::function<bool()> m_online;
};

// Loads older notes for the notes list as the user nears its end. One load at a time; a failed load stops
// every automatic attempt until the next scroll, a refresh, a folder change or the network's return, so a
// failing backend is not asked again on every frame. Offline, the user is told once per offline period.
class NotesPaging : public QObject
{
    Q_OBJECT
public:
    // How close to the end of the list (in logical pixels) the next page starts loading.
    static constexpr double kLoadAhead = 600;

    // The port is not owned and must outlive this object.
    explicit NotesPaging(NotesPagingPort &port, QObject *parent = nullptr);

    bool loadingMore() const { return m_loadingMore; }
    bool loadMoreFailed() const { return m_loadMoreFailed; }
    bool offlineSaid() const { return m_offlineSaid; }

    // The folder filter the list shows (none: all notes).
    void setFolderKey(const std::optional<QString> &key) { m_folderKey = key; }
    // Whether more of the shown window exists beyond what is loaded.
    bool moreExists() const;

    // The list moved: forget a failure, then load when near the end.
    void scrolled(bool nearEnd, bool blocked);
    // After a frame of the list: load when near the end, unless something stops it. blocked: the search is
    // open or a bulk delete runs.
    void maybeLoadMore(bool nearEnd, bool blocked);
    QCoro::Task<> loadNextPage();
    // A refresh or a change of folder.
    void clearFailure();
    // The network came back.
    void cameOnline();

signals:
    void changed();
    // Texts for toasts.
    void offline(const QString &message);
    void failed(const QString &message);

private:
    void sayOfflineOnce();
    void setLoadingMore(bool value);

    NotesPagingPort &m_port;
    std::optional<QString> m_folderKey;
    bool m_loadingMore = false;
    bool m_loadMoreFailed = false;
    bool m_offlineSaid = false;
};

} // namespace corvella
