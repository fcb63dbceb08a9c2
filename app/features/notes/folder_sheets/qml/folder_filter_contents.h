#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace corvella {

// The filter sheet's content for a folder list given as plain data, so that a view can show any state
// without the folder providers (previews, galleries).
class FolderFilterContents : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit FolderFilterContents(QObject *parent = nullptr) : QObject(parent) {}

    // listState: "loading", "failed" or "ready"; folders: maps with id, name, color, icon; counts: total,
    // unfiled, byFolder (id to number) and exact, or empty for none.
    Q_INVOKABLE static QVariantMap build(const QString &listState, const QVariantList &folders, const QVariantMap &counts,
                                         const QVariant &currentKey);
};

} // namespace corvella
