#pragma once

#include "core/providers/scope_attached_object.h"
#include "features/notes/folder_sheets/folder_filter_rows.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariant>
#include <QVariantMap>

namespace corvella {

class FolderCountsNotifier;
class FoldersNotifier;
class ProviderScope;

// The filter sheet's content as views read it: firstRow, otherRows (maps with kind, filterKey, label,
// glyph, folderColor, plainTint, tone, selected, countText), skeleton, loadError, emptyHint and footer
// ("", "newFolder" or "manage").
QVariantMap folderFilterContentToVariant(const FolderFilterContent &content);

// The folder filter sheet over the folder list and counts. On the turn after it is made it asks for a
// recount, and for the folder list again when one is already shown; a first load still running is left to
// finish. The content follows both providers and the app language.
class FolderFilterSheetModel : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ELEMENT
    // The notes list's filter: null for all notes, the unfiled key, or a folder id.
    Q_PROPERTY(QVariant currentKey READ currentKey WRITE setCurrentKey NOTIFY changed)
    Q_PROPERTY(QVariantMap content READ content NOTIFY changed)

public:
    explicit FolderFilterSheetModel(QObject *parent = nullptr);

    QVariant currentKey() const;
    void setCurrentKey(const QVariant &key);
    QVariantMap content() const { return m_content; }

    // The load-failure row's Retry: the folder list loads again.
    Q_INVOKABLE void retry();

signals:
    void changed();

protected:
    void attachTo(ProviderScope &scope) override;

private:
    void attach();
    void update();
    void readFolderState(ProviderScope &scope);
    void startRefresh();

    QPointer<FoldersNotifier> m_folders;
    QPointer<FolderCountsNotifier> m_counts;
    std::optional<QString> m_currentKey;
    QVariantMap m_content;
};

} // namespace corvella
