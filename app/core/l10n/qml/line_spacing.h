#pragma once

#include <QObject>
#include <QQmlEngine>

namespace corvella {

// Line heights of the kinds of text whose lines are taller when they hold Burmese, whose marks stack above
// and below the letters. Views read them through the L10n singleton:
//     lineHeight: L10n.lineHeight(LineSpacing.SmallPrint, text)
// Bodies of reading text have their own style (readingBodyStyle, L10n.readingBodyLineHeight).
class LineSpacing : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Kind {
        // 12-pixel fine print under a form: 16 pixels a line, 20 in Burmese.
        SmallPrint,
        // A 13-pixel message in a tinted box (a failure, a note): 18 pixels a line, 22 in Burmese.
        BoxedMessage,
        // A 13-pixel hint under a form's field.
        FormHint,
        // The subtitle under a sheet's heading.
        SheetSubtitle,
        // A sheet's heading.
        SheetHeading,
        // Sample text of the welcome illustration.
        IllustrationSample,
        // A 13-pixel caption over or under a list of results (counts, notices, excerpts).
        ResultCaption,
        // The 15-pixel title of a result card.
        ResultTitle,
        // The heading of a first-run question (the language dialog's title, the survey's questions).
        QuestionHeading,
        // The line under a first-run question.
        QuestionLine,
        // 13-pixel small print of a list row and its footer: 18/13 of the size, 20/13 in Burmese.
        RowMeta,
        // The 12-pixel label of a one-line pill.
        PillLabel,
        // The label of a filter chip in a row of them.
        FilterChipLabel,
        // The label of a pill button, which may wrap onto a second line.
        ButtonLabel,
        // What a note brings onto a map (titles, topics, items): 1.45 of the size, 1.6 in Burmese.
        MapContent,
    };
    Q_ENUM(Kind)

    explicit LineSpacing(QObject *parent = nullptr) : QObject(parent) {}

    // The line height of a kind as a factor of its font size.
    Q_INVOKABLE static double factor(int kind, bool burmese);
};

} // namespace corvella
