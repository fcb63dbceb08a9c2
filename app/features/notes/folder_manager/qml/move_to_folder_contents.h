#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace corvella {

// The move sheet's rows for a folder list given as plain data (previews). folders: maps with id, name,
// color and icon.
class MoveToFolderContents : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit MoveToFolderContents(QObject *parent = nullptr) : QObject(parent) {}
    Q_INVOKABLE static QVariantMap build(const QString &listState, const QVariantList &folders);
};

} // namespace corvella
