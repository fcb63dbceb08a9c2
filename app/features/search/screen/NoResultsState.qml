import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Notes
import Corvella.Widgets

// Nothing matched: the query, why, and a Retry when a fallback was used.
Item {
    id: state
    objectName: "noResultsState"

    property string title: ""
    property string body: ""
    property bool showRetry: false
    property bool cloud: false

    signal retry()

    implicitHeight: column.implicitHeight + 48

    Column {
        id: column
        width: Math.min(parent.width - 48, 420)
        anchors.centerIn: parent
        spacing: 12

        NoteGlyph {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 36
            name: Qt.resolvedUrl("icons/" + (state.cloud ? "cloud-off" : "search-off") + ".svg")
            color: AppTheme.colors.textSecondary
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: state.title
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: AppTheme.colors.textPrimary
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.round(font.pixelSize * L10n.lineHeight(LineSpacing.SheetHeading, state.title))
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: state.body
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: AppTheme.colors.textSecondary
            wrapMode: Text.Wrap
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.round(font.pixelSize * L10n.lineHeight(LineSpacing.ResultCaption, state.body))
        }
        PillButton {
            objectName: "noResultsRetry"
            visible: state.showRetry
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.max(120, implicitWidth)
            height: 44
            kind: PillStyle.Secondary
            text: L10n.text("Retry", "ထပ်မံကြိုးစားမယ်", "search")
            pressAction: () => state.retry()
        }
    }
}
