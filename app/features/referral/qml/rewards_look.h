#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace corvella {

// The rewards page's own colours: the balance card's gradient, the teal of gains and counts, the muted text,
// the pills' accents and the messaging apps' brand colours.
class RewardsLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit RewardsLook(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static QColor readableTeal(bool dark) { return QColor::fromRgb(dark ? 0xFF5FD4DA : 0xFF1A7278); }
    Q_INVOKABLE static QColor muted(bool dark) { return QColor::fromRgb(dark ? 0xFFA6B8C9 : 0xFF465F78); }
    Q_INVOKABLE static QColor refusal(bool dark) { return QColor::fromRgb(dark ? 0xFFF87171 : 0xFFEF4444); }
    Q_INVOKABLE static QColor heroTop() { return QColor::fromRgb(0xFF1A7278); }
    Q_INVOKABLE static QColor heroBottom() { return QColor::fromRgb(0xFF145A5F); }
    Q_INVOKABLE static QColor heroText() { return QColor::fromRgb(0xFFFFFFFF); }
    // The accent of a pill, the rate notice and the history: "amber", "slate", "teal", "green".
    Q_INVOKABLE static QColor accent(const QString &name);
    // "viber", "messenger", "telegram"; transparent for another channel (it shows a neutral badge).
    Q_INVOKABLE static QColor brand(const QString &channel);
};

} // namespace corvella
