import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n

// A row that only tells: a title (bold, or plain for a note), an optional line under it, and an optional
// text or icon at its start or end.
Item {
    id: row

    property string title: ""
    property string subtitle: ""
    property string trailing: ""
    property string iconText: ""
    property bool plain: false

    implicitHeight: Math.max(52, layout.implicitHeight + 24)
    width: parent ? parent.width : implicitWidth

    RowLayout {
        id: layout
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 12
        Text {
            visible: row.iconText !== ""
            Layout.alignment: Qt.AlignTop
            text: row.iconText
            color: AppTheme.colors.textSupporting
            font.pixelSize: 18
            Accessible.ignored: true
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: row.title
                color: row.plain ? AppTheme.colors.textSupporting : AppTheme.colors.textPrimary
                font: row.plain ? AppTheme.font(13) : AppTheme.font(15, Font.DemiBold)
                wrapMode: Text.Wrap
                lineHeightMode: Text.FixedHeight
                lineHeight: Math.round(font.pixelSize * L10n.lineHeight(LineSpacing.SmallPrint, text))
            }
            Text {
                Layout.fillWidth: true
                visible: row.subtitle !== ""
                text: row.subtitle
                color: AppTheme.colors.textSupporting
                font: AppTheme.font(13)
                wrapMode: Text.Wrap
            }
        }
        Text {
            objectName: "infoTrailing"
            visible: row.trailing !== ""
            Layout.maximumWidth: row.width * 0.45
            text: row.trailing
            color: AppTheme.colors.textSupporting
            font: AppTheme.font(13)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignRight
        }
    }
}
