#pragma once

#include "core/errors/network_verdict.h"
#include "features/notes/folder_sheets/folder_sheet_messages.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace corvella {

// Where a note is filed: a folder id, or none for unfiled.
struct NoteFiling
{
    std::optional<QString> folderId;
};

// How the move sheet reaches the notes and folders. The app wires these to the notes list, the open note,
// the notes repository and FoldersNotifier; tests give their own.
struct MoveToFolderActions
{
    // Target none: out of their folders.
    std::function<QCoro::Task<>(QStringList noteIds, std::optional<QString> target)> move;
    // The note's filing when the loaded notes list or the open note holds it; none otherwise.
    std::function<std::optional<NoteFiling>(const QString &noteId)> loadedFiling;
    // Asks the server (else the cache) for the note; none when it is not found.
    std::function<QCoro::Task<std::optional<NoteFiling>>(QString noteId)> lookUp;
    std::function<NetworkStatus()> networkStatus;
};

// What a finished move reports to whoever opened the sheet: the number of notes and the target folder (both
// none for unfiled).
struct MoveToFolderResult
{
    int count = 0;
    std::optional<QString> folderId;
    std::optional<QString> folderName;
};

// The move sheet's state. The row keys are a folder id, or the sheet's own markers for the Unfiled row and
// the New folder row, which never leave the sheet. One move runs at a time; while it runs the sheet takes
// no taps and cannot be closed.
class MoveToFolderSheetState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int count READ count CONSTANT)
    Q_PROPERTY(bool bulk READ bulk CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // The key of the row whose move runs, or empty.
    Q_PROPERTY(QString pendingKey READ pendingKey NOTIFY changed)
    Q_PROPERTY(bool moving READ moving NOTIFY changed)
    // The key of the row the single note is in now, or empty while that is not known (always for several).
    Q_PROPERTY(QString markedKey READ markedKey NOTIFY changed)
    Q_PROPERTY(corvella::FolderSheetMessages *messages READ messages CONSTANT)

public:
    static inline const QString kUnfileKey = QStringLiteral("__unfile__");
    static inline const QString kNewKey = QStringLiteral("__new__");

    MoveToFolderSheetState(QStringList noteIds, MoveToFolderActions actions, QObject *parent = nullptr);

    int count() const { return int(m_noteIds.size()); }
    bool bulk() const { return m_noteIds.size() >= 2; }
    QString title() const;
    QString pendingKey() const { return m_pending.value_or(QString()); }
    bool moving() const { return m_pending.has_value(); }
    QString markedKey() const;
    FolderSheetMessages *messages() const { return m_messages; }
    // The single note's folder when it is known.
    std::optional<NoteFiling> currentFiling() const;

    // The loaded notes or the open note changed: the mark follows them.
    Q_INVOKABLE void loadedNotesChanged() { emit changed(); }
    // For a single note that is not loaded, asks once where it is filed. A failure leaves no row marked.
    QCoro::Task<> resolveCurrentFolder();
    // key: a folder id or the unfile marker; folderId and folderName none for unfiled.
    QCoro::Task<> move(QString key, std::optional<QString> folderId, std::optional<QString> folderName);
    Q_INVOKABLE void moveTo(const QString &key, const QVariant &folderId, const QVariant &folderName);
    // Before the edit sheet opens from "New folder": false while a move runs (nothing opens).
    Q_INVOKABLE bool beginCreate();
    // The edit sheet created a folder: the notes move into it.
    QCoro::Task<> moveIntoCreated(QString folderId, QString folderName);
    Q_INVOKABLE void createdFolder(const QString &folderId, const QString &folderName);
    Q_INVOKABLE bool canClose() const { return !moving(); }
    // The toast text for a finished move.
    QString toastText(const MoveToFolderResult &result) const;
    Q_INVOKABLE void dispose();

signals:
    void changed();
    // The sheet closes: with the result after a move, with none when the single note is already there.
    void finished(const std::optional<MoveToFolderResult> &result);

private:
    QCoro::Task<> runMove(QString key, std::optional<QString> folderId, std::optional<QString> folderName);

    QStringList m_noteIds;
    MoveToFolderActions m_actions;
    FolderSheetMessages *m_messages;
    std::optional<QString> m_pending;
    std::optional<NoteFiling> m_resolved;
    bool m_disposed = false;
};

} // namespace corvella
