#pragma once

// Colours of the note page's AI parts (beside the page's own in NoteDetailLook) (the Ask AI column, its toolbar button, the AI block and the suggestions)
// that differ between the light and the dark theme, and the key text of the column's shortcut.

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

class NoteAiLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // The "Ask AI" pill of the wide toolbar.
    Q_INVOKABLE static QColor askAiFill(bool dark);
    Q_INVOKABLE static QColor askAiKeyCap(bool dark);
    // The column's divider and the toolbar's scrolled border.
    Q_INVOKABLE static QColor divider(bool dark);
    // A suggestion tile: label and hint ink, fill and border with and without an existing session.
    Q_INVOKABLE static QColor tileLabel(bool dark);
    Q_INVOKABLE static QColor tileFill(bool dark, bool ticked, const QColor &primary);
    Q_INVOKABLE static QColor tileBorder(bool dark, bool ticked, const QColor &primary);
    Q_INVOKABLE static QColor tileIconFill(bool dark, const QColor &primary);
    Q_INVOKABLE static QColor chevron(bool dark);
    // The loading bars of the suggestions.
    Q_INVOKABLE static QColor skeletonBar(bool dark);
    Q_INVOKABLE static QColor destructive();

    // Ctrl+J as this platform writes keys (⌘J on a Mac).
    Q_INVOKABLE static QString toggleShortcutText();
};

} // namespace corvella
