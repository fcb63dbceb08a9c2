import QtQuick
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.L10n

// The terms line under the sign-in buttons: plain pieces and two links, wrapped as whole pieces and centred
// line by line. A link carries its closing punctuation so that it never ends up alone on a line.
Item {
    id: root

    // From LoginScreenModel.legalPieces: {kind, text, tail, address}.
    property var pieces: []
    property var openAction: null

    readonly property bool burmese: pieces.some(p => L10n.hasMyanmar(p.text) || L10n.hasMyanmar(p.tail))
    readonly property real plainLineHeight: burmese ? 1.6667 : 1.3333
    readonly property color plainColor: AppTheme.colors.textSecondary
    readonly property color linkColor: AppTheme.dark ? "#5FD4DA" : "#1A7278"
    readonly property real spacing: 4

    implicitHeight: holder.height

    function relayout() {
        const items = []
        for (let i = 0; i < holder.children.length; ++i) {
            const child = holder.children[i]
            if (child.isPiece)
                items.push(child)
        }
        let rows = []
        let row = []
        let rowWidth = 0
        for (const item of items) {
            const w = Math.min(item.implicitWidth, root.width)
            if (row.length > 0 && rowWidth + root.spacing + w > root.width) {
                rows.push({ items: row, width: rowWidth })
                row = []
                rowWidth = 0
            }
            rowWidth += (row.length > 0 ? root.spacing : 0) + w
            row.push(item)
        }
        if (row.length > 0)
            rows.push({ items: row, width: rowWidth })
        let y = 0
        for (const r of rows) {
            let h = 0
            for (const item of r.items)
                h = Math.max(h, item.height)
            let x = Math.max(0, (root.width - r.width) / 2)
            for (const item of r.items) {
                item.x = x
                item.y = y + (h - item.height) / 2
                x += item.width + root.spacing
            }
            y += h
        }
        holder.height = y
    }

    onWidthChanged: Qt.callLater(relayout)
    onPiecesChanged: Qt.callLater(relayout)

    Item {
        id: holder
        width: root.width

        Repeater {
            model: root.pieces

            delegate: Loader {
                required property var modelData
                readonly property bool isPiece: true
                sourceComponent: modelData.kind === "plain" ? plainPiece : linkPiece
                onImplicitWidthChanged: Qt.callLater(root.relayout)
                onImplicitHeightChanged: Qt.callLater(root.relayout)
                onLoaded: {
                    item.piece = modelData
                    Qt.callLater(root.relayout)
                }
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
