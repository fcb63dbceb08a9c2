#pragma once

// The colours of the note body's card, label, size line, empty text and date lines; each pair follows the
// theme's brightness.

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

class NoteBodyLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit NoteBodyLook(QObject *parent = nullptr) : QObject(parent) {}

    // REFINED / ORIGINAL above the body.
    Q_INVOKABLE static QColor label(bool dark);
    // The size line beside the label and "No transcript yet": one step quieter than the label.
    Q_INVOKABLE static QColor faint(bool dark);
    // The created line and the date under the title.
    Q_INVOKABLE static QColor dateLine(bool dark);
    // The card around the body, its border and the rule under its header.
    Q_INVOKABLE static QColor cardFill(bool dark);
    Q_INVOKABLE static QColor cardBorder(bool dark);
    Q_INVOKABLE static QColor headerRule(bool dark);
};

} // namespace corvella
