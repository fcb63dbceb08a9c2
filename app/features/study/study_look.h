#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

// The study tiles' colours, which differ between light and dark: `StudyLook.tileFill(dark, hasSet, primary)`.
class StudyLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The Flashcards tile's accent, the same in both themes; the Quiz tile takes the theme's primary colour.
    Q_PROPERTY(QColor flashcardsAccent READ flashcardsAccent CONSTANT)

public:
    using QObject::QObject;

    static QColor flashcardsAccent() { return QColor(0x7C, 0x3A, 0xED); }
    Q_INVOKABLE static QColor tileFill(bool dark, bool hasSet, const QColor &primary);
    Q_INVOKABLE static QColor tileBorder(bool dark, bool hasSet, const QColor &primary);
    Q_INVOKABLE static QColor iconFill(bool dark, const QColor &accent);
    Q_INVOKABLE static QColor title(bool dark);
    Q_INVOKABLE static QColor subtitle(bool dark);
    Q_INVOKABLE static QColor chevron(bool dark);
};

} // namespace corvella
