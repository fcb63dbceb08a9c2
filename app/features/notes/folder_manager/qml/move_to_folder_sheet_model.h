#pragma once

#include "core/state/async_value.h"
#include "domain/folders/models/folder.h"
#include "features/notes/folder_manager/move_to_folder_sheet_state.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace corvella {

class FoldersNotifier;

// The move sheet over the folder list, the loaded notes and the open note. Set `noteIds` before the
// component completes. `content` holds listState ("loading", "failed" or "ready") and rows (maps with id,
// name, glyph and color). `finished` carries {count, folderId, folderName} after a move, with the toast
// text as `toast`, or null when the sheet closes without one.
class MoveToFolderSheetModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QStringList noteIds READ noteIds WRITE setNoteIds NOTIFY stateChanged)
    Q_PROPERTY(corvella::MoveToFolderSheetState *state READ state NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap content READ content NOTIFY contentChanged)

public:
    explicit MoveToFolderSheetModel(QObject *parent = nullptr);
    ~MoveToFolderSheetModel() override;

    void classBegin() override {}
    void componentComplete() override;

    QStringList noteIds() const { return m_noteIds; }
    void setNoteIds(const QStringList &ids);
    MoveToFolderSheetState *state() const { return m_state.get(); }
    QVariantMap content() const { return m_content; }

    Q_INVOKABLE void retry();

signals:
    void stateChanged();
    void contentChanged();
    void finished(const QVariant &result);

private:
    void update();

    QStringList m_noteIds;
    QPointer<FoldersNotifier> m_folders;
    std::unique_ptr<MoveToFolderSheetState> m_state;
    QVariantMap m_content;
};

// The move sheet's content (listState and rows) for a folder list.
QVariantMap moveToFolderContent(const AsyncValue<QList<Folder>> &folders);

} // namespace corvella
