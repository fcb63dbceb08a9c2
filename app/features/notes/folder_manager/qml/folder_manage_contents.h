#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace corvella {

// The manager's content for a folder list given as plain data, so that previews show any state without the
// folder providers. folders: maps with id, name, color, icon and optionally count.
class FolderManageContents : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit FolderManageContents(QObject *parent = nullptr) : QObject(parent) {}
    Q_INVOKABLE static QVariantMap build(const QString &listState, const QVariantList &folders);
};

} // namespace corvella
