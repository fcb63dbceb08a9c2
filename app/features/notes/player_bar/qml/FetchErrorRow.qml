import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.L10n
import Corvella.Theme
import Corvella.NotePlayerBar

// Why a download failed, with a retry.
RowLayout {
    id: root

    property string text: ""

    signal retry()

    spacing: 8

    Text {
        text: "⚠"
        color: PlayerBarTexts.errorIcon(AppTheme.dark)
        font.pixelSize: 18
        Accessible.ignored: true
    }
    Text {
        objectName: "fetchErrorText"
        Layout.fillWidth: true
        text: root.text
        wrapMode: Text.Wrap
        color: AppTheme.colors.textPrimary
        font.pixelSize: 13
        lineHeight: L10n.lineHeight(LineSpacing.BoxedMessage, text)
        lineHeightMode: Text.ProportionalHeight
    }
    Button {
        objectName: "retryButton"
        flat: true
        text: L10n.text("Retry", "ထပ်မံကြိုးစားမယ်", "player bar")
        onClicked: root.retry()
    }
}
