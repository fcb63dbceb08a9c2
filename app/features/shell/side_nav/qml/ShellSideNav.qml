import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.Theme
import Corvella.ShellSideNav
import Corvella.L10n
import Corvella.Widgets
import Corvella.SidePages
import Corvella.AppUpdate

// The sidebar of wide windows: the full form (264) with labelled rows, folders and the account row, or the
// rail (84) with icon buttons. The shell says which form, which branch shows and which side page is on top,
// and hands in its record slot.
Rectangle {
    id: nav
    objectName: "ShellSideNav"
    property bool rail: false
    property int currentBranch: 0
    // The place of the topmost side page, "none" when none is open.
    property string place: "none"
    property bool showCapture: true
    // The record button's slot, from the shell.
    property Component recordSlot: null
    // The width the shell lays out for; the window's unless the shell says otherwise.
    property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property bool toggleAvailable: windowWidth >= 905

    implicitWidth: rail ? 84 : 264
    color: AppTheme.components.navBackground
    clip: true

    // What the rows show and what taps do: the app's model, unless one is given (previews give samples).
    property QtObject navModel: null
    readonly property QtObject sideModel: navModel ? navModel : (ownModel.object ? ownModel.object : emptyModel)
    Instantiator {
        id: ownModel
        active: nav.navModel === null
        delegate: ShellSideNavModel {
            currentBranch: nav.currentBranch
            place: nav.place
            windowWidth: nav.windowWidth
        }
    }
    QtObject {
        id: emptyModel
        readonly property var entries: []
        readonly property var railEntries: []
        readonly property var captureEntries: []
        readonly property string accountName: ""
        readonly property string avatarUrl: ""
        readonly property bool accountSelected: false
    }

    readonly property string toggleShortcut: "  Ctrl+Alt+S"

    // Right edge toward the pages.
    Rectangle {
        anchors { top: parent.top; bottom: parent.bottom; right: parent.right }
        width: 1
        color: AppTheme.colors.outline
        opacity: 0.35
        z: 1
    }

    // ---- Full form ----
    // Each form is made only while it shows: the sidebar shows one at a time.
    // The loaded form takes the loader's size.
    Loader {
        anchors { fill: parent; leftMargin: 12; rightMargin: 12; topMargin: 14; bottomMargin: 12 }
        active: !nav.rail
        sourceComponent: fullForm
    }
    Component {
        id: fullForm
        ColumnLayout {
            id: full
            spacing: 10

            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                SideNavLogo { size: 26 }
                Row {
                    Layout.fillWidth: true
                    Text {
                        text: "Corv"
                        textFormat: Text.PlainText
                        font.family: AppTheme.bodyMedium.font.family
                        font.pixelSize: 17
                        font.weight: Font.ExtraBold
                        font.letterSpacing: -0.2
                        color: AppTheme.colors.textPrimary
                    }
                    Text {
                        text: "ella"
                        textFormat: Text.PlainText
                        font.family: AppTheme.bodyMedium.font.family
                        font.pixelSize: 17
                        font.weight: Font.ExtraBold
                        font.letterSpacing: -0.2
                        color: SideNavLook.accent(AppTheme.dark)
                    }
                }
                SideNavIconButton {
                    objectName: "sidebarToggle"
                    visible: nav.toggleAvailable
                    glyph: "sidebar"
                    flipped: true
                    glyphSize: 20
                    tooltip: L10n.text("Hide sidebar", "ဘေးဘားကို ဝှက်ရန်") + nav.toggleShortcut
                    onClicked: SideNavLayout.toggle()
                }
            }

            // The record button, and the "+" at its right while nothing records. Anchored rather than a row
            // layout: the "+" hides and shows again while the page over the shell (the note a take opens) covers
            // the sidebar, and a layout that is not shown then is not laid out again when it shows, which left
            // the button stretched under the "+". Anchors follow the "+" whether or not they show.
            Item {
                Layout.fillWidth: true
                implicitHeight: Math.max(recordSlotLoader.implicitHeight, captureButton.visible ? captureButton.implicitHeight : 0)
                Loader {
                    id: recordSlotLoader
                    anchors {
                        left: parent.left
                        right: captureButton.visible ? captureButton.left : parent.right
                        rightMargin: captureButton.visible ? 8 : 0
                        verticalCenter: parent.verticalCenter
                    }
                    sourceComponent: nav.recordSlot
                    visible: nav.recordSlot !== null
                }
                CaptureMenuButton {
                    id: captureButton
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    visible: nav.showCapture
                    entries: nav.sideModel.captureEntries
                    onChosen: value => nav.sideModel.runCapture(value)
                }
            }

            ListView {
                id: list
                objectName: "sideNavList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                spacing: 2
                boundsBehavior: Flickable.StopAtBounds
                model: nav.sideModel.entries
                footer: Item { height: 12 }
                // The rows end where the scroll bar begins: laid over them, the bar would take the clicks meant
                // for their right edge (the "+" of the folders).
                delegate: Loader {
                    required property var modelData
                    width: list.width - (listScroll.visible ? listScroll.width : 0)
                    sourceComponent: modelData.kind === "section" ? sectionLabel : rowEntry
                    property var entry: modelData
                }
                ScrollBar.vertical: ScrollBar {
                    id: listScroll
                    // Only while the rows overflow: a bar over a list that fits is only in the way.
                    visible: list.contentHeight > list.height
                }
            }

            AppUpdateCard { Layout.fillWidth: true }

            // The account row.
            RowLayout {
                objectName: "accountRow"
                Layout.fillWidth: true
                spacing: 10
                AppAvatar {
                    objectName: "accountAvatar"
                    diameter: 28
                    Layout.preferredWidth: 28
                    Layout.preferredHeight: 28
                    name: nav.sideModel.accountName
                    source: nav.sideModel.avatarUrl
                    TapHandler { onTapped: nav.sideModel.openAccount() }
                    ToolTipArea { anchors.fill: parent; text: L10n.text("Account", "အကောင့်") }
                }
                Text {
                    objectName: "accountName"
                    Layout.fillWidth: true
                    text: nav.sideModel.accountName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: AppTheme.bodyMedium.font.family
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: AppTheme.colors.textPrimary
                }
                NotificationBell { compact: true }
                SideNavIconButton {
                    objectName: "settingsButton"
                    glyph: "gear"
                    filled: nav.sideModel.accountSelected
                    selected: nav.sideModel.accountSelected
                    tooltip: L10n.text("Settings", "ဆက်တင်များ") + "  Ctrl+,"
                    onClicked: nav.sideModel.openSettings()
                }
            }
        }
    }

    Component {
        id: rowEntry
        SideNavRow {
            entry: parent ? parent.entry : ({})
            onClicked: nav.sideModel.activate(entry.action)
        }
    }
    Component {
        id: sectionLabel
        Item {
            readonly property var entry: parent ? parent.entry : ({})
            height: 26 + 8
            // The label and its button share one 26-pixel line at the bottom.
            Item {
                id: labelLine
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 26
            }
            Text {
                anchors { left: parent.left; leftMargin: 10; verticalCenter: labelLine.verticalCenter }
                text: entry.label ? entry.label.toUpperCase() : ""
                textFormat: Text.PlainText
                font.family: AppTheme.bodyMedium.font.family
                font.pixelSize: 11
                font.weight: Font.Bold
                font.letterSpacing: 0.5
                color: SideNavLook.muted(AppTheme.dark)
            }
            SideNavIconButton {
                objectName: "newFolderButton"
                visible: entry.action === "folders"
                anchors { right: parent.right; verticalCenter: labelLine.verticalCenter }
                width: 26
                height: 26
                glyph: "plus"
                glyphSize: 16
                tooltip: L10n.text("New folder", "ဖိုင်တွဲအသစ်")
                onClicked: nav.sideModel.newFolder()
            }
        }
    }

    // ---- Rail ----
    Loader {
        anchors { fill: parent; topMargin: 14; bottomMargin: 14 }
        active: nav.rail
        sourceComponent: railForm
    }
    Component {
        id: railForm
        ColumnLayout {
            id: railColumn
            spacing: 8

            SideNavIconButton {
                objectName: "sidebarToggle"
                Layout.alignment: Qt.AlignHCenter
                Layout.bottomMargin: 6
                visible: SideNavLayout.collapsed && nav.toggleAvailable
                glyph: "sidebar"
                flipped: true
                glyphSize: 20
                tooltip: L10n.text("Show sidebar", "ဘေးဘားကို ပြရန်") + nav.toggleShortcut
                onClicked: SideNavLayout.toggle()
            }
            SideNavLogo {
                Layout.alignment: Qt.AlignHCenter
                size: 34
            }
            Loader {
                Layout.alignment: Qt.AlignHCenter
                sourceComponent: nav.recordSlot
                visible: nav.recordSlot !== null
            }
            Repeater {
                model: nav.sideModel.railEntries
                RailButton {
                    required property var modelData
                    Layout.alignment: Qt.AlignHCenter
                    entry: modelData
                    onClicked: nav.sideModel.activate(entry.action)
                }
            }
            Item { Layout.fillHeight: true }
            AppUpdateRailButton { Layout.alignment: Qt.AlignHCenter }
            AppAvatar {
                objectName: "railAvatar"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 34
                Layout.preferredHeight: 34
                diameter: 34
                name: nav.sideModel.accountName
                source: nav.sideModel.avatarUrl
                TapHandler { onTapped: nav.sideModel.openAccount() }
                ToolTipArea { anchors.fill: parent; text: L10n.text("Account", "အကောင့်") }
            }
        }
    }
}
