#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace corvella {

// The words of the map chrome both maps share: button tooltips and the rows of the controls sheet.
class MapChrome : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit MapChrome(QObject *parent = nullptr) : QObject(parent) {}

    // The label alone without keys, else the label, three spaces and the keys two spaces apart.
    Q_INVOKABLE static QString tooltip(const QString &label, const QStringList &keys);

    // The controls sheet's groups ({title, rows: [{label, keys}]}) in the current app language. openRow holds the
    // label, mouse and touch gesture of the row that opens an item (empty texts: "Open a card", "Click", "Tap");
    // fold adds the row that folds every topic; extraRows ({label, keys}) go before the last keyboard row.
    Q_INVOKABLE static QVariantList controlGroups(const QStringList &openRow, bool fold, const QVariantList &extraRows);

    // The choices of the scroll wheel: {name, label}.
    Q_INVOKABLE static QVariantList wheelChoices();
};

} // namespace corvella
