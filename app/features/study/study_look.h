#pragma once

#include <QColor>
#include <QMatrix4x4>
#include <QObject>
#include <QVariantList>
#include <QQmlEngine>

namespace corvella {

// The study tiles' and the practice sheet's colours, which differ between light and dark:
// `StudyLook.tileFill(dark, hasSet, primary)`; and the card's turn.
class StudyLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The Flashcards tile's accent, the same in both themes; the Quiz tile takes the theme's primary colour.
    Q_PROPERTY(QColor flashcardsAccent READ flashcardsAccent CONSTANT)
    // Known cards and right answers; cards still being learned and explanations of a wrong pick; wrong picks.
    Q_PROPERTY(QColor knewColour READ knewColour CONSTANT)
    Q_PROPERTY(QColor learningColour READ learningColour CONSTANT)
    Q_PROPERTY(QColor wrongColour READ wrongColour CONSTANT)

public:
    using QObject::QObject;

    static QColor flashcardsAccent() { return QColor(0x7C, 0x3A, 0xED); }
    static QColor knewColour() { return QColor(0x04, 0x78, 0x57); }
    static QColor learningColour() { return QColor(0xB4, 0x53, 0x09); }
    static QColor wrongColour() { return QColor(0xB4, 0x23, 0x18); }
    Q_INVOKABLE static QColor tileFill(bool dark, bool hasSet, const QColor &primary);
    Q_INVOKABLE static QColor tileBorder(bool dark, bool hasSet, const QColor &primary);
    Q_INVOKABLE static QColor iconFill(bool dark, const QColor &accent);
    Q_INVOKABLE static QColor title(bool dark);
    Q_INVOKABLE static QColor subtitle(bool dark);
    Q_INVOKABLE static QColor chevron(bool dark);

    // The colour as a wash behind text: 22 % on dark, 8 % on light.
    Q_INVOKABLE static QColor wash(bool dark, const QColor &colour);
    // The answer face of a card: the accent at 18 % on dark, 8 % on light.
    Q_INVOKABLE static QColor answerFace(bool dark);
    // The quiz's score card: the theme's primary colour as an accent background.
    Q_INVOKABLE static QColor scoreFill(bool dark, const QColor &primary);
    // The burst's five colours, the theme's primary first.
    Q_INVOKABLE static QVariantList burstColours(const QColor &primary);
    // A card of this size turned about its vertical centre line by turn × π, seen with a perspective of
    // 0.0012, so that its nearer edge grows as it turns.
    Q_INVOKABLE static QMatrix4x4 flipMatrix(double turn, double width, double height);
};

} // namespace corvella
