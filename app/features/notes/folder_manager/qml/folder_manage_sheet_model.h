#pragma once

#include "core/state/async_value.h"
#include "domain/folders/models/folder.h"
#include "features/notes/folder_manager/folder_manage_sheet_state.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariantMap>

#include <memory>

namespace corvella {

class FolderCountsNotifier;
class FoldersNotifier;

// The folder manager over the folder list and counts. On the turn after it is made it asks for a recount.
// `content` holds listState ("loading", "failed" or "ready"), countText (empty without folders) and rows
// (maps with id, name, glyph, color, countText and folder, the folder map the edit sheet takes).
class FolderManageSheetModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(corvella::FolderManageSheetState *state READ state NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap content READ content NOTIFY contentChanged)

public:
    explicit FolderManageSheetModel(QObject *parent = nullptr);
    ~FolderManageSheetModel() override;

    void classBegin() override {}
    void componentComplete() override;

    FolderManageSheetState *state() const { return m_state.get(); }
    QVariantMap content() const { return m_content; }

    // The delete dialog's title and message for the folder, by its count when counted on the server.
    Q_INVOKABLE QVariantMap deleteQuestion(const QString &folderId) const;
    // The load-failure row's Retry.
    Q_INVOKABLE void retry();

signals:
    void stateChanged();
    void contentChanged();

private:
    void update();

    QPointer<FoldersNotifier> m_folders;
    QPointer<FolderCountsNotifier> m_counts;
    std::unique_ptr<FolderManageSheetState> m_state;
    QVariantMap m_content;
};

// The manager's content (listState, countText and rows) for a folder list and its counts.
QVariantMap folderManageContent(const AsyncValue<QList<Folder>> &folders, const std::optional<FolderCounts> &counts);

} // namespace corvella
