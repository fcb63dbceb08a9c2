#pragma once

#include <QList>
#include <QString>

namespace corvella {

// From this window width in logical pixels the shell is wide: sidebar, side pages and the dock.
inline constexpr double kShellWideMinWidth = 600;
// The narrow record button hides while the on-screen keyboard is taller than this.
inline constexpr double kShellKeyboardHidesButton = 80;

// The path each branch of the shell shows at its root, by branch index.
QString shellBranchPath(int branch);

// One item of the narrow bottom bar.
struct ShellNavItem
{
    int branch = 0;
    QString label;
    // The glyph's name: the outline asset is "<glyph>.svg", the filled one "<glyph>-fill.svg".
    QString glyph;
    bool badge = false;
    // Read to screen readers after the label; empty when there is nothing to add.
    QString hint;
};

// The bottom bar's items, left to right: Home, Notes, Ask AI and the fourth (Community when it is a tab,
// else More, which carries the update badge and hint while an update waits).
QList<ShellNavItem> shellBottomBarItems(bool communityTab, bool updateWaiting, const QString &latestVersion);

// Whether the sidebar folds to its rail without a side page: on Ask AI, and on the fourth branch when it
// shows More rather than Community. An open side page decides instead.
bool shellDefaultFold(int branch, bool communityTab);

// Whether the narrow layout shows its record (or live) button in the bar's notch.
bool shellShowsRecordButton(bool sheetOpen, bool expanded, double keyboardInset);

} // namespace corvella
