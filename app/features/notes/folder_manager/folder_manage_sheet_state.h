#pragma once

#include "core/errors/network_verdict.h"
#include "domain/folders/models/folder.h"
#include "features/notes/folder_manager/folder_manager_texts.h"
#include "features/notes/folder_sheets/folder_sheet_messages.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace corvella {

// What the folder manager does to the folders. The app wires these to FoldersNotifier and the network status;
// tests give their own.
struct FolderManageActions
{
    // The folder list as shown now.
    std::function<QList<Folder>()> folders;
    // Indices as computeFolderReorder takes them (the new index counted before the dragged row is taken out).
    std::function<QCoro::Task<>(int oldIndex, int newIndex)> reorder;
    std::function<QCoro::Task<>(QString id)> remove;
    std::function<NetworkStatus()> networkStatus;
};

// The folder manager's state: whether a new order is being saved, which folder is being deleted, and the
// sheet's one inline message. A reorder and a deletion may overlap; two reorders may not.
class FolderManageSheetState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool reordering READ reordering NOTIFY changed)
    // Empty while no deletion runs.
    Q_PROPERTY(QString deletingId READ deletingId NOTIFY changed)
    Q_PROPERTY(corvella::FolderSheetMessages *messages READ messages CONSTANT)

public:
    explicit FolderManageSheetState(FolderManageActions actions, QObject *parent = nullptr,
                                    FolderSheetMessages::TimerFactory timers = {});

    // A dragged row reports the index it ended up at in the list without it (as a list model's move does);
    // the folder store counts the new index before the row is taken out, so a move down lands one further.
    static int reorderTargetIndex(int from, int droppedAt);

    bool reordering() const { return m_reordering; }
    QString deletingId() const { return m_deletingId.value_or(QString()); }
    FolderSheetMessages *messages() const { return m_messages; }

    // The row at `from` was dropped at `droppedAt`. Ignored while a reorder is saved; a drop that changes
    // nothing touches neither the list nor the message.
    QCoro::Task<> reorder(int from, int droppedAt);
    Q_INVOKABLE void drop(int from, int droppedAt);
    // Clears the message before the edit sheet opens (for a rename or a new folder) or the delete dialog asks.
    Q_INVOKABLE void clearMessage() { m_messages->clearSheetMessage(); }
    // Runs once the user confirmed; ignored while another deletion runs.
    QCoro::Task<> remove(QString id, QString name);
    Q_INVOKABLE void confirmedDelete(const QString &id, const QString &name);
    // The sheet is gone: operations that end later change nothing.
    Q_INVOKABLE void dispose();

signals:
    void changed();

private:
    QString errorText(const std::exception_ptr &failure) const;

    FolderManageActions m_actions;
    FolderSheetMessages *m_messages;
    std::optional<QString> m_deletingId;
    bool m_reordering = false;
    bool m_disposed = false;
};

} // namespace corvella
