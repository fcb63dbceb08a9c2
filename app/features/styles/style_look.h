#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <optional>

namespace corvella {

// The level colours of the style views. They carry meaning (how far a style rewrites), so they keep their
// values in both themes; only the tints behind them depend on the theme.
class StyleLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit StyleLook(QObject *parent = nullptr) : QObject(parent) {}

    // The pickers' label of a level: "HIGH", "MED", "LOW", or "" for anything else (no badge, no filter).
    static QString pickerLevel(const std::optional<QString> &level);
    // The pickers' colour of such a label: deep purple, orange, green, grey.
    Q_INVOKABLE static QColor pickerLevelColor(const QString &label);
    // The custom style form's colours of "LOW", "MEDIUM" and "HIGH" (grey for anything else).
    Q_INVOKABLE static QColor formLevelColor(const QString &value);
    // The tint of a chosen form level: the level's colour at 18 % on the dark theme, 10 % on the light one;
    // its border at 60 %.
    Q_INVOKABLE static QColor formLevelTint(const QString &value, bool dark);
    Q_INVOKABLE static QColor formLevelBorder(const QString &value);
    // A faint tint of any colour, behind badges and chosen chips.
    Q_INVOKABLE static QColor faint(const QColor &color, qreal alpha);
    // The form's error text.
    Q_INVOKABLE static QColor formError();
};

} // namespace corvella
