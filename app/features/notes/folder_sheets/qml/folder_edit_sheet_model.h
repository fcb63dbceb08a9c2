#pragma once

#include "features/notes/folder_sheets/folder_edit_sheet_state.h"
#include "folder_sheet_types.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

namespace corvella {

// A folder as the views pass it around: id, name, color, icon, sortOrder and createdAt.
QVariantMap folderToVariant(const Folder &folder);
// None when the map has no id.
std::optional<Folder> folderFromVariant(const QVariant &value);

// The folder edit sheet over the folder list and the network status. Set `existing` (a folder map) before
// the component completes for a rename; leave it empty for a new folder. `finished` carries the folder map
// the sheet closes with, or null.
class FolderEditSheetModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariant existing READ existing WRITE setExisting NOTIFY stateChanged)
    Q_PROPERTY(corvella::FolderEditSheetState *state READ state NOTIFY stateChanged)
    // Maps with key, color and label ("Color 1" ...) in the row's order.
    Q_PROPERTY(QVariantList colorOptions READ colorOptions NOTIFY labelsChanged)
    // Maps with key, glyph and label ("Icon 1" ...) in the grid's order.
    Q_PROPERTY(QVariantList iconOptions READ iconOptions NOTIFY labelsChanged)

public:
    explicit FolderEditSheetModel(QObject *parent = nullptr);
    ~FolderEditSheetModel() override;

    void classBegin() override {}
    void componentComplete() override;

    QVariant existing() const { return m_existing; }
    void setExisting(const QVariant &existing);
    FolderEditSheetState *state() const { return m_state.get(); }
    QVariantList colorOptions() const;
    QVariantList iconOptions() const;

signals:
    void stateChanged();
    void labelsChanged();
    void finished(const QVariant &result);

private:
    QVariant m_existing;
    std::unique_ptr<FolderEditSheetState> m_state;
};

} // namespace corvella
