import QtQuick
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.Widgets
import Corvella.Auth

// The stadium-shaped sign-in button: the Google style (white or near-black with an outline) or the soft
// secondary style. Without a press action it is disabled and keeps its colours at 60 % opacity; while busy
// its icon turns into a progress ring.
T.AbstractButton {
    id: root

    // "google" or "secondary".
    property string pillStyle: "secondary"
    property var pressAction: null
    property bool busy: false
    property real pillHeight: 50
    // "google" for the Google logo, else the name of a line icon drawn in the text colour.
    property string iconName: ""

    readonly property bool googleStyle: pillStyle === "google"
    readonly property color textColor: googleStyle ? AppTheme.components.googleButtonForeground
                                                   : AppTheme.colors.accentText

    enabled: typeof pressAction === "function"
    opacity: enabled ? 1 : 0.6
    implicitHeight: pillHeight
    implicitWidth: content.implicitWidth + leftPadding + rightPadding
    leftPadding: 16
    rightPadding: 16
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: text

    onClicked: if (typeof pressAction === "function") pressAction()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: height / 2
        color: root.googleStyle ? AppTheme.components.googleButtonBackground
                                : AppTheme.colors.surfaceContainerHighest
        border.width: root.googleStyle ? 1 : 0
        border.color: AppTheme.components.googleButtonBorder

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: root.textColor
            opacity: root.enabled && (root.hovered || root.down || root.visualFocus) ? 0.08 : 0
        }
    }

    contentItem: Item {
        id: content
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 10

            Item {
                width: 20
                height: 20
                anchors.verticalCenter: parent.verticalCenter

                Spinner {
                    anchors.centerIn: parent
                    width: 18
                    height: 18
                    visible: root.busy
                    running: root.busy
                    color: root.textColor
                    strokeWidth: 2
                }
                GoogleLogo {
                    anchors.fill: parent
                    visible: !root.busy && root.iconName === "google"
                }
                WelcomeIcon {
                    anchors.fill: parent
                    visible: !root.busy && root.iconName !== "google" && root.iconName !== ""
                    name: root.iconName
                    color: root.textColor
                }
            }

            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, root.availableWidth - 30)
                text: root.text
                color: root.textColor
                font.family: AppTheme.fontFamilies[0]
                font.pixelSize: Math.round(16 * AppTheme.textScale)
                font.weight: Font.Bold
                // One line, shrunk rather than cut when the pill is narrow.
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 10
                maximumLineCount: 1
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
