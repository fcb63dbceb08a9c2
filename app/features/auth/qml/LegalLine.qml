import QtQuick
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// The terms line under the sign-in buttons: plain pieces and two links, wrapped as whole pieces and centred
// line by line. A link carries its closing punctuation so that it never ends up alone on a line.
Item {
    id: root

    // From LoginScreenModel.legalPieces: {kind, text, tail, address}.
    property var pieces: []
    property var openAction: null

    // Every piece takes the line height of the whole line, so that the pieces of a row stay level.
    readonly property string lineText: pieces.map(p => (p.text || "") + (p.tail || "")).join("")
    readonly property real plainLineHeight: L10n.lineHeight(LineSpacing.SmallPrint, lineText)
    readonly property color plainColor: AppTheme.colors.textSecondary
    readonly property color linkColor: AppTheme.components.textButtonForeground

    implicitHeight: flow.implicitHeight

    CentredFlow {
        id: flow
        width: root.width
        spacing: 4

        Repeater {
            model: root.pieces

            delegate: Loader {
                required property var modelData
                sourceComponent: modelData.kind === "plain" ? plainPiece : linkPiece
                onLoaded: item.piece = modelData
                width: Math.min(implicitWidth, root.width)
            }
        }
    }

    Component {
        id: plainPiece
        Text {
            property var piece: ({})
            width: Math.min(implicitWidth, root.width)
            text: piece.text || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: root.plainColor
            font.family: AppTheme.fontFamilies[0]
            font.pixelSize: Math.round(12 * AppTheme.textScale)
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.round(font.pixelSize * (root.plainLineHeight))
        }
    }

    Component {
        id: linkPiece
        T.AbstractButton {
            id: link
            property var piece: ({})
            objectName: "legal-" + (piece.kind || "")
            implicitWidth: linkRow.implicitWidth + 8
            implicitHeight: Math.max(32, linkRow.implicitHeight)
            hoverEnabled: true
            focusPolicy: Qt.StrongFocus
            text: piece.text || ""
            Accessible.role: Accessible.Link
            Accessible.name: (piece.text || "") + (piece.tail || "")
            onClicked: if (typeof root.openAction === "function") root.openAction(piece.address)
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()

            background: Rectangle {
                radius: 8
                color: root.linkColor
                opacity: link.down ? 0.16 : (link.hovered || link.visualFocus ? 0.08 : 0)
            }
            contentItem: Item {
                Row {
                    id: linkRow
                    anchors.centerIn: parent
                    Text {
                        text: link.piece.text || ""
                        textFormat: Text.PlainText
                        color: root.linkColor
                        font.family: AppTheme.fontFamilies[0]
                        font.pixelSize: Math.round(12 * AppTheme.textScale)
                        font.weight: Font.DemiBold
                        font.underline: true
                        lineHeightMode: Text.FixedHeight
                        lineHeight: Math.round(font.pixelSize * (root.plainLineHeight))
                    }
                    Text {
                        visible: text !== ""
                        text: link.piece.tail || ""
                        textFormat: Text.PlainText
                        color: root.plainColor
                        font.family: AppTheme.fontFamilies[0]
                        font.pixelSize: Math.round(12 * AppTheme.textScale)
                        lineHeightMode: Text.FixedHeight
                        lineHeight: Math.round(font.pixelSize * (root.plainLineHeight))
                    }
                }
            }
        }
    }
}
