import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// One notification in the list: the type's icon on a disc, the title (bold while unread), the body, the age,
// and for an unread one an accent dot and a faint tint over the row. A tap anywhere opens it.
Rectangle {
    id: tile
    property var row: ({})
    signal tapped()

    readonly property bool unread: !!row.unread
    implicitHeight: content.implicitHeight + 28
    color: unread ? Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.06)
                  : "transparent"
    Accessible.role: Accessible.Button
    Accessible.name: (row.title || "") + (unread ? ", " + L10n.text("Unread", "မဖတ်ရသေး") : "")

    RowLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 14

        Rectangle {
            Layout.alignment: Qt.AlignTop
            implicitWidth: 36
            implicitHeight: 36
            radius: 18
            color: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.12)
            TintedIcon {
                anchors.centerIn: parent
                width: 20
                height: 20
                source: Qt.resolvedUrl("icons/" + (tile.row.icon || "bell") + ".svg")
                sourceSize: Qt.size(40, 40)
                color: AppTheme.colors.primary
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3
            Text {
                Layout.fillWidth: true
                text: tile.row.title || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: AppTheme.colors.textPrimary
                font: AppTheme.font(15, tile.unread ? Font.Bold : Font.DemiBold)
                lineHeight: L10n.lineHeight(LineSpacing.ResultTitle, text)
            }
            Text {
                Layout.fillWidth: true
                visible: text !== ""
                text: tile.row.body || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: AppTheme.colors.textSecondary
                font: AppTheme.font(14)
                lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
            }
            Text {
                text: tile.row.age || ""
                textFormat: Text.PlainText
                color: AppTheme.colors.textFaint
                font: AppTheme.font(12)
            }
        }

        Rectangle {
            objectName: "unreadDot"
            visible: tile.unread
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: 9
            implicitHeight: 9
            radius: 4.5
            color: AppTheme.colors.primary
            Accessible.role: Accessible.StaticText
            Accessible.name: L10n.text("Unread", "မဖတ်ရသေး")
        }
    }

    TapHandler { onTapped: tile.tapped() }
}
