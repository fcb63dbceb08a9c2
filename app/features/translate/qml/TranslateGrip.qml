import QtQuick
import Corvella.Theme
import Corvella.Widgets

// The grip every translate sheet starts with: a 36 by 4 bar with 8 above and 12 below it, shown only when the
// sheet comes up from the bottom (a centred form has none). Its sheet centres it.
SheetGrip {
    id: grip

    Item {
        width: 36
        height: 24
        Rectangle {
            y: 8
            width: 36
            height: 4
            radius: 2
            color: AppTheme.translate.grip
        }
    }
}
