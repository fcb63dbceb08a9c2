#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

// The notes list's colours by the theme's brightness, and the line heights of its texts by their script.
class NotesListLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The list's column in the split layout.
    Q_PROPERTY(double splitColumnWidth READ splitColumnWidth CONSTANT)
    // How close to the end of the list the next page starts loading.
    Q_PROPERTY(double loadAhead READ loadAhead CONSTANT)
public:
    explicit NotesListLook(QObject *parent = nullptr) : QObject(parent) {}

    static double splitColumnWidth();
    static double loadAhead();

    // Today's label, the accent buttons and the escalation row.
    Q_INVOKABLE static QColor teal(bool dark);
    // Other days' labels.
    Q_INVOKABLE static QColor sectionLabel(bool dark);
    Q_INVOKABLE static QColor muted(bool dark);
    Q_INVOKABLE static QColor hairline(bool dark);
    Q_INVOKABLE static QColor searchFill(bool dark);
    Q_INVOKABLE static QColor searchOutline(bool dark);
    Q_INVOKABLE static QColor escalationBorder(bool dark);
    // The empty states: the icon of a message, the example rows' text, the example card.
    Q_INVOKABLE static QColor emptyIcon(bool dark);
    Q_INVOKABLE static QColor exampleText(bool dark);
    Q_INVOKABLE static QColor exampleFill(bool dark);
    Q_INVOKABLE static QColor libraryDisc(bool dark);
    // The pending-sync chip.
    Q_INVOKABLE static QColor syncAmber(bool dark);
    Q_INVOKABLE static QColor syncFill(bool dark);
    Q_INVOKABLE static QColor syncBorder(bool dark);
    // Selection mode: destructive actions, what cannot be used, and an action's fill behind its ink (the
    // theme's primary colour, or red when destructive).
    Q_INVOKABLE static QColor red(bool dark);
    Q_INVOKABLE static QColor disabled(bool dark);
    Q_INVOKABLE static QColor actionFill(const QColor &primary, bool destructive, bool dark);
    // The line between the list's column and the pane.
    Q_INVOKABLE static QColor paneDivider(bool dark);
    // Behind a card swiped away, and its icon; the pull-to-refresh spinner.
    Q_INVOKABLE static QColor swipe();
    Q_INVOKABLE static QColor refresh();
    // The folder colour's ink (a folder colour given as a colour; invalid: the muted colour).
    Q_INVOKABLE static QColor folderInk(const QColor &folderColor, bool dark);

    Q_INVOKABLE static QColor withAlpha(QColor color, double alpha);

    // Line heights as factors of the font size.
    Q_INVOKABLE static double chipLineHeight(const QString &text);
    Q_INVOKABLE static double smallLineHeight(const QString &text);
    Q_INVOKABLE static double bodyLineHeight(const QString &text);
    Q_INVOKABLE static double titleLineHeight(const QString &text);
};

} // namespace corvella
