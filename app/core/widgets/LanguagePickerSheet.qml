import QtQuick
import QtQuick.Controls
import Corvella.Widgets
import Corvella.Theme
import Corvella.L10n

// Picks the output language: a filter field over the table, the featured entries, then all the others.
// Choosing an entry closes the sheet with its code (and, with writeThrough, stores it as the app-wide
// override first). At the bottom it opens at half the height, drags up to 0.85 and down to closing.
Item {
    id: root

    property bool writeThrough: false
    property string initialCode: ""
    // Set by the sheet that hosts this body.
    property real availableHeight: 600
    // The share of the available height at the bottom: 0, 0.5 or 0.85 once settled.
    property real extent: 0.5
    property int presentation: SheetPresentation.Bottom
    readonly property bool centered: presentation === SheetPresentation.Centered
    readonly property alias picker: picker

    signal chosen(string code)

    function choose(code) {
        const picked = picker.choose(code)
        chosen(picked)
        ModalSheets.close(root, picked)
    }
    function settle() {
        const snaps = [0, 0.5, 0.85]
        let best = snaps[0]
        for (const s of snaps)
            if (Math.abs(s - extent) < Math.abs(best - extent))
                best = s
        extent = best
        if (best === 0)
            ModalSheets.close(root, undefined)
    }

    implicitWidth: 560
    implicitHeight: centered ? availableHeight : availableHeight * extent
    Behavior on extent { enabled: !grip.pressed; NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
    onParentChanged: presentation = SheetPresentation.of(root)
    Component.onCompleted: presentation = SheetPresentation.of(root)

    LanguagePickerModel {
        id: picker
        languageCode: L10n.languageCode
        writeThrough: root.writeThrough
        initialCode: root.initialCode
    }

    Rectangle {
        anchors.fill: parent
        radius: 24
        color: AppTheme.colors.surface
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }

    Column {
        id: header
        x: 20
        width: parent.width - 40
        spacing: 0

        SheetGrip {
            anchors.horizontalCenter: parent.horizontalCenter
            Item {
                width: 40
                height: 24
                Rectangle {
                    anchors.centerIn: parent
                    width: 40
                    height: 4
                    radius: 2
                    color: AppTheme.components.divider
                }
                MouseArea {
                    id: grip
                    anchors.fill: parent
                    anchors.margins: -12
                    cursorShape: Qt.SizeVerCursor
                    property real startY: 0
                    property real startExtent: 0
                    onPressed: mouse => { startY = mapToItem(null, 0, mouse.y).y; startExtent = root.extent }
                    onPositionChanged: mouse => {
                        const dy = mapToItem(null, 0, mouse.y).y - startY
                        root.extent = Math.max(0, Math.min(0.85, startExtent - dy / Math.max(1, root.availableHeight)))
                    }
                    onReleased: root.settle()
                }
            }
        }
        Item { width: 1; height: root.centered ? 20 : 0 }
        Text {
            width: parent.width
            text: picker.title
            font.family: AppTheme.titleLarge.font.family
            font.pixelSize: AppTheme.titleLarge.font.pixelSize
            font.weight: Font.Bold
            color: AppTheme.colors.onSurface
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Item { width: 1; height: 4 }
        Text {
            width: parent.width
            text: picker.subtitle
            font: PopupText.plain(AppTheme.bodySmall.font)
            color: AppTheme.colors.textSupporting
            wrapMode: Text.Wrap
        }
        Item { width: 1; height: 10 }
        Rectangle {
            width: parent.width
            height: 38
            radius: 12
            color: AppTheme.components.fieldFill
            border.width: search.activeFocus ? 1 : 0
            border.color: AppTheme.components.fieldFocusedBorder

            Text {
                id: searchIcon
                anchors.left: parent.left
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                text: "\u2315"
                font.pixelSize: 18
                color: AppTheme.components.fieldHint
            }
            ChromelessTextField {
                id: search
                objectName: "languageSearch"
                anchors.left: searchIcon.right
                anchors.leftMargin: 8
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                hintText: picker.searchHint
                hintColor: AppTheme.components.fieldHint
                font: PopupText.plain(AppTheme.font(13))
                focus: true
                onTextChanged: picker.query = text
            }
        }
        Item { width: 1; height: 8 }
    }

    ListView {
        id: list
        objectName: "languageList"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        keyNavigationEnabled: true
        ScrollBar.vertical: ScrollBar {}
        footer: Item { width: 1; height: 16 }

        model: {
            const rows = []
            const featured = picker.featured
            const others = picker.others
            if (featured.length > 0) {
                rows.push({ heading: picker.featuredHeading, first: true })
                for (const row of featured)
                    rows.push(row)
            }
            if (others.length > 0) {
                rows.push({ heading: picker.allHeading, first: featured.length === 0 })
                for (const row of others)
                    rows.push(row)
            }
            return rows
        }

        delegate: Loader {
            required property var modelData
            width: ListView.view.width
            sourceComponent: modelData.heading !== undefined ? headingRow : tile
            property var row: modelData
        }
    }

    Component {
        id: headingRow
        Item {
            objectName: "languageHeading"
            readonly property string label: parent.row.heading
            width: parent ? parent.width : 0
            height: (parent.row.first ? 0 : 12) + headingText.implicitHeight + 6
            Text {
                id: headingText
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 6
                x: 8
                text: parent.label
                font.family: AppTheme.labelSmall.font.family
                font.pixelSize: 10 * AppTheme.textScale
                font.weight: Font.Bold
                font.letterSpacing: 1
                color: AppTheme.colors.textFaint
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
        }
    }

    Component {
        id: tile
        Item {
            id: tileRoot
            objectName: "languageTile"
            readonly property var language: parent.row
            readonly property bool current: language.code === picker.currentCode
            width: parent ? parent.width : 0
            height: button.implicitHeight + 2

            LanguageTile {
                id: button
                width: parent.width
                language: tileRoot.language
                current: tileRoot.current
                onClicked: root.choose(tileRoot.language.code)
            }
        }
    }
}
