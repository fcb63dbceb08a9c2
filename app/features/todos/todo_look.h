#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace corvella {

// The hues the to-do pills and rows are drawn in. They are the same in both themes: the views tint them for
// the theme (AppTheme.accentFg and accentBg), so a name keeps its colour on every screen that shows it.
class TodoLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // A finished to-do's pills, tick and text.
    Q_PROPERTY(QColor doneColor READ doneColor CONSTANT)
    // A due date due today.
    Q_PROPERTY(QColor dueTodayColor READ dueTodayColor CONSTANT)
    Q_PROPERTY(QColor allDoneColor READ allDoneColor CONSTANT)
    // The table form's fixed columns, shared by the rows and their header so that both line up.
    Q_PROPERTY(int tickColumnWidth READ tickColumnWidth CONSTANT)
    Q_PROPERTY(int assigneeColumnWidth READ assigneeColumnWidth CONSTANT)
    Q_PROPERTY(int dueColumnWidth READ dueColumnWidth CONSTANT)
    Q_PROPERTY(int priorityColumnWidth READ priorityColumnWidth CONSTANT)
    Q_PROPERTY(int actionsColumnWidth READ actionsColumnWidth CONSTANT)

public:
    using QObject::QObject;

    static constexpr int kSigneePaletteSize = 6;
    // The tick box's tap target is at least 44 by 44.
    static constexpr int kTickColumnWidth = 44;
    static constexpr int kAssigneeColumnWidth = 140;
    static constexpr int kDueColumnWidth = 160;
    static constexpr int kPriorityColumnWidth = 96;
    static constexpr int kActionsColumnWidth = 44;

    // The palette place of an assignee: the UTF-16 code units of the trimmed, lower-cased name summed, mod 6;
    // 0 for a blank name.
    static int signeeIndex(const QString &name);
    // Green, blue, violet, teal, indigo, rose red.
    static QColor signeePalette(int index);
    Q_INVOKABLE static QColor signeeColor(const QString &name) { return signeePalette(signeeIndex(name)); }
    // High rose red, medium amber, low and anything else blue.
    Q_INVOKABLE static QColor priorityColor(const QString &priority);

    static QColor doneColor() { return QColor::fromRgba(0xFF94A3B8); }
    static QColor dueTodayColor() { return QColor::fromRgba(0xFFD08A0A); }
    static QColor allDoneColor() { return signeePalette(0); }
    static int tickColumnWidth() { return kTickColumnWidth; }
    static int assigneeColumnWidth() { return kAssigneeColumnWidth; }
    static int dueColumnWidth() { return kDueColumnWidth; }
    static int priorityColumnWidth() { return kPriorityColumnWidth; }
    static int actionsColumnWidth() { return kActionsColumnWidth; }
};

} // namespace corvella
