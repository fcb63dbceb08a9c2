import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// A row of the data page: a tinted round icon, a bold title, an optional subtitle and value line (a grey bar
// while the value loads), and a chevron or, for rows that leave the app, an open-in-new icon.
Item {
    id: row

    property url iconSource
    property string title: ""
    property string subtitle: ""
    property string value: ""
    property bool loading: false
    property bool leavesApp: false
    property color titleColor: AppTheme.colors.textPrimary
    property color iconColor: AppTheme.colors.accentText
    property var tapAction: null

    implicitHeight: Math.max(64, texts.implicitHeight + 24)
    activeFocusOnTab: true
    Accessible.role: row.leavesApp ? Accessible.Link : Accessible.Button
    Accessible.name: row.title
    Accessible.description: row.value !== "" ? row.value : row.subtitle
    Accessible.onPressAction: row.activate()
    Keys.onReturnPressed: row.activate()
    Keys.onSpacePressed: row.activate()

    function activate() {
        if (row.tapAction)
            row.tapAction()
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.colors.onSurface
        opacity: tap.pressed ? 0.08 : hover.hovered || row.activeFocus ? 0.04 : 0
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { id: tap; onTapped: row.activate() }

    Rectangle {
        id: disc
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        radius: 20
        color: AppTheme.colors.surfaceContainerHighest
        TintedIcon {
            anchors.centerIn: parent
            width: 20
            height: 20
            source: row.iconSource
            color: row.iconColor
        }
    }
    Column {
        id: texts
        anchors.left: disc.right
        anchors.leftMargin: 14
        anchors.right: trailing.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: row.title
            font.pixelSize: AppTheme.bodyLarge.font.pixelSize
            font.bold: true
            color: row.titleColor
        }
        Text {
            visible: text !== ""
            width: parent.width
            wrapMode: Text.Wrap
            text: row.subtitle
            font: AppTheme.bodySmall.font
            color: AppTheme.colors.textSecondary
            lineHeightMode: Text.ProportionalHeight
            lineHeight: L10n.readingBodyLineHeight(text)
        }
        Text {
            objectName: "rowValue"
            visible: row.value !== ""
            width: parent.width
            wrapMode: Text.Wrap
            text: row.value
            font: AppTheme.bodyMedium.font
            color: AppTheme.colors.accentText
        }
        PlaceholderBar {
            visible: row.value === "" && row.loading
            width: 96
            height: 14
        }
    }
    TintedIcon {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        width: row.leavesApp ? 16 : 20
        height: width
        source: Qt.resolvedUrl(row.leavesApp ? "icons/open-in-new.svg" : "icons/chevron-right.svg")
        color: AppTheme.colors.textSecondary
    }
}
