import QtQuick
import Corvella.L10n
import Corvella.Widgets

// "Retry" as a text button at least 44 by 44; the owner gives the press action.
PillButton {
    objectName: "retryButton"
    kind: PillStyle.Text
    width: Math.max(44, implicitWidth)
    height: 44
    labelSize: 14
    text: L10n.text("Retry", "ထပ်မံကြိုးစားမယ်", "search")
}
