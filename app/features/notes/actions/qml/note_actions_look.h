#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

// The colours of a note's actions sheet, menu and rename dialog, by the theme's brightness.
class NoteActionsLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit NoteActionsLook(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static QColor grip(bool dark);
    Q_INVOKABLE static QColor divider(bool dark);
    Q_INVOKABLE static QColor caption(bool dark);
    Q_INVOKABLE static QColor rowIcon(bool dark);
    Q_INVOKABLE static QColor rowLabel(bool dark);
    // Destructive rows of the sheet and the dialog's error.
    Q_INVOKABLE static QColor red(bool dark);
    // The menu's delete entry.
    Q_INVOKABLE static QColor menuRed(bool dark);
    // A fact's ink: tone "folder" (of the folder's colour key), "amber" or "neutral".
    Q_INVOKABLE static QColor factInk(const QString &tone, const QString &folderColorKey, bool dark);
    // A fact chip's fill from its ink.
    Q_INVOKABLE static QColor factFill(const QColor &ink, bool dark);

    // The delete question's icon.
    Q_INVOKABLE static QColor deleteIcon();

    // Glyph addresses: one of the notes list's, and a fact's (a full address, one of this module's own, or
    // else a glyph name of the notes widgets).
    Q_INVOKABLE static QString listGlyph(const QString &name);
    Q_INVOKABLE static QString factGlyph(const QString &name);

    // Line heights as factors of the font size, by the text's script.
    Q_INVOKABLE static double titleLineHeight(const QString &text);
    Q_INVOKABLE static double chipLineHeight(const QString &text);
    Q_INVOKABLE static double errorLineHeight(const QString &text);
};

} // namespace corvella
