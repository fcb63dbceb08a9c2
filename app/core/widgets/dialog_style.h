#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

// The decisions of the confirm prompt and the dialog frame: the tone of the icon disc, the kind of the
// confirm button and the default cancel label. Colours given by callers are recognised by value.
class DialogStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Tone { Teal, Red, Amber };
    Q_ENUM(Tone)
    // The answers of the too-long import prompt besides "choose another file" (no answer).
    enum ImportTooLongChoice { Trim, SaveAsMemo };
    Q_ENUM(ImportTooLongChoice)

    explicit DialogStyle(QObject *parent = nullptr) : QObject(parent) {}

    static bool isRed(const QColor &color);
    static bool isAmber(const QColor &color);

    // The given tone (>= 0); else red when destructive or the icon colour is red; amber for an amber icon
    // colour; else teal.
    Q_INVOKABLE static int confirmTone(int givenTone, bool destructive, const QColor &iconColor = {});
    // The given kind (>= 0); else danger when destructive or the confirm colour is red; else primary.
    Q_INVOKABLE static int confirmKind(int givenKind, bool destructive, const QColor &confirmColor = {});
    Q_INVOKABLE static QString cancelLabel(const QString &given);
    Q_INVOKABLE static QString dismissLabel();
    Q_INVOKABLE static QColor toneColor(int tone, bool dark);

    Q_INVOKABLE static QString importTooLongTitle();
    Q_INVOKABLE static QString saveAsMemoLabel();
    Q_INVOKABLE static QString chooseAnotherFileLabel();
};

} // namespace corvella
