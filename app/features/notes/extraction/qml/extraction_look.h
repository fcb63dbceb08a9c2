#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

// The rules the section views lay out by: how many rows of a section show, and a section's fill and outline
// from its colour. The colours here are hues: the views tint them for the theme (AppTheme.accentFg and
// accentBg), so they are the same in both.
class ExtractionLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The action items' colour from the sections' table; also what a section view starts with before its
    // section's own colour arrives.
    Q_PROPERTY(QColor actionItemsColor READ actionItemsColor CONSTANT)
    // The correction sheets' boxes: the action item as the summary holds it, its to-do as the list holds it,
    // and the note that the recording itself stays as it was.
    Q_PROPERTY(QColor summaryBlockColor READ summaryBlockColor CONSTANT)
    Q_PROPERTY(QColor todoBlockColor READ todoBlockColor CONSTANT)
    Q_PROPERTY(QColor recordingNoteColor READ recordingNoteColor CONSTANT)

public:
    using QObject::QObject;
    Q_INVOKABLE int shownRowCount(int rows, bool expanded, bool forced) const;
    Q_INVOKABLE bool showsShowAll(int rows, bool expanded, bool forced) const;
    // The colour at alpha 0.11 on dark, 0.10 on light.
    Q_INVOKABLE QColor sectionTint(const QColor &base, bool dark) const;
    // The colour at alpha 0.22 on dark, 0.16 on light.
    Q_INVOKABLE QColor sectionLine(const QColor &base, bool dark) const;

    static QColor actionItemsColor();
    static QColor summaryBlockColor() { return actionItemsColor(); }
    static QColor todoBlockColor() { return QColor::fromRgba(0xFF465F78); }
    static QColor recordingNoteColor() { return QColor::fromRgba(0xFF239196); }
};

} // namespace corvella
