import QtQuick
import Corvella.Styles
import Corvella.Theme

// The "My Styles" screen over sample styles, for renders; `tab` is the tab it shows (0, 1 or 2).
Rectangle {
    id: preview

    property int tab: 0

    color: AppTheme.colors.pageBackground

    // The samples go in before the screen's lists are made.
    Component.onCompleted: {
        StyleSamples.useSampleStyles(preview)
        screen.active = true
    }

    Loader {
        id: screen
        anchors.fill: parent
        active: false
        sourceComponent: StylesScreen { currentTab: preview.tab }
    }
}
