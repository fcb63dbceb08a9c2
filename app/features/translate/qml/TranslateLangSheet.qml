import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Translate

// The one language picker of conversation translate: Auto (where offered), Recent, FEATURED and ALL
// LANGUAGES, narrowed by the search. Choosing closes the sheet with the code, or "auto"; dismissing answers
// nothing. At the bottom it opens at 60 % of the height and drags between 30 % and 90 %.
Item {
    id: root
    objectName: "translateLangSheet"

    property string current: ""
    property string exclude: ""
    property bool allowAuto: false
    property var recent: []
    property string title: ""
    property string subtitle: ""
    property string footer: ""
    // Set by the sheet that hosts this body.
    property real availableHeight: 600
    property real extent: 0.6
    property int presentation: SheetPresentation.Bottom
    readonly property bool centered: presentation === SheetPresentation.Centered
    readonly property alias lines: lines

    function choose(code) { ModalSheets.close(root, code) }

    implicitWidth: 560
    implicitHeight: centered ? Math.min(availableHeight, 640) : availableHeight * extent
    onParentChanged: presentation = SheetPresentation.of(root)
    Component.onCompleted: presentation = SheetPresentation.of(root)

    TranslateLangListModel {
        id: lines
        current: root.current
        exclude: root.exclude
        allowAuto: root.allowAuto
        recent: root.recent
        footer: root.footer
        query: search.text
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

        TranslateGrip { objectName: "translateLangGrip"; anchors.horizontalCenter: parent.horizontalCenter }
        Item { width: 1; height: root.centered ? 20 : 0 }
        Text {
            objectName: "translateLangTitle"
            width: parent.width
            text: root.title.length > 0 ? root.title : L10n.text("Choose a language", "ဘာသာစကား ရွေးပါ")
            font: AppTheme.font(AppTheme.titleMedium.font.pixelSize, Font.Bold)
            color: AppTheme.colors.onSurface
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
        }
        Text {
            objectName: "translateLangSubtitle"
            visible: root.subtitle.length > 0
            width: parent.width
            topPadding: 4
            text: root.subtitle
            textFormat: Text.PlainText
            font: AppTheme.font(13)
            lineHeight: 1.45
            color: AppTheme.translate.muted
            wrapMode: Text.Wrap
        }
        Item { width: 1; height: 12 }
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
                objectName: "translateLangSearch"
                anchors.left: searchIcon.right
                anchors.leftMargin: 8
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                hintText: L10n.text("Search languages...", "ဘာသာစကား ရှာပါ...")
                hintColor: AppTheme.components.fieldHint
                font: AppTheme.font(13)
                focus: true
            }
        }
        Item { width: 1; height: 8 }
    }

    // Dragging the grip resizes the sheet between 30 % and 90 % of the height.
    MouseArea {
        x: (root.width - 120) / 2
        width: 120
        height: 28
        enabled: !root.centered
        cursorShape: Qt.SizeVerCursor
        property real startY: 0
        property real startExtent: 0
        onPressed: mouse => { startY = mapToItem(null, 0, mouse.y).y; startExtent = root.extent }
        onPositionChanged: mouse => {
            const dy = mapToItem(null, 0, mouse.y).y - startY
            root.extent = Math.max(0.3, Math.min(0.9, startExtent - dy / Math.max(1, root.availableHeight)))
        }
    }

    ListView {
        id: list
        objectName: "translateLangList"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        footer: Item { width: 1; height: 16 }
        model: lines

        delegate: Item {
            id: line
            required property string kind
            required property string code
            required property string flag
            required property string title
            required property string subtitle
            required property bool checked
            readonly property bool choosable: kind === "auto" || kind === "language"

            objectName: kind === "language" ? "translateLang_" + code : "translateLangLine_" + kind
            width: ListView.view.width
            height: kind === "section" ? 34 : (kind === "footer" ? footerText.implicitHeight + 16 : 56)

            Rectangle {
                anchors.fill: parent
                radius: 12
                visible: line.choosable && hover.hovered
                color: AppTheme.components.listSelection
            }
            Text {
                visible: line.kind === "section"
                x: 8
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 6
                text: line.title
                font: AppTheme.font(AppTheme.labelSmall.font.pixelSize, Font.Bold)
                color: AppTheme.translate.muted
            }
            Text {
                id: footerText
                visible: line.kind === "footer"
                x: 8
                y: 8
                width: parent.width - 16
                text: line.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(12)
                color: AppTheme.translate.muted
            }
            Row {
                visible: line.choosable
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 16
                spacing: 12
                Text {
                    width: 30
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignHCenter
                    text: line.kind === "auto" ? "\u2728" : line.flag
                    font.pixelSize: 22
                    color: AppTheme.translate.accent
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 30 - 24 - 24
                    Text {
                        width: parent.width
                        text: line.title
                        elide: Text.ElideRight
                        font: AppTheme.font(15, line.kind === "auto" ? Font.Bold : Font.DemiBold)
                        color: AppTheme.colors.onSurface
                    }
                    Text {
                        width: parent.width
                        text: line.subtitle
                        elide: Text.ElideRight
                        font: AppTheme.font(12)
                        color: AppTheme.translate.muted
                    }
                }
                Text {
                    objectName: "translateLangCheck"
                    width: 24
                    anchors.verticalCenter: parent.verticalCenter
                    visible: line.checked
                    text: "\u2713"
                    font: AppTheme.font(18, Font.Bold)
                    color: AppTheme.translate.accent
                }
            }
            HoverHandler { id: hover; enabled: line.choosable }
            TapHandler {
                enabled: line.choosable
                onTapped: root.choose(line.code)
            }
            Accessible.role: line.choosable ? Accessible.Button : Accessible.StaticText
            Accessible.name: line.title
        }
    }
}
