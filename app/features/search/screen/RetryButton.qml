import QtQuick
import QtQuick.Controls
import Corvella.L10n

// "Retry" as a text button at least 44 by 44.
Button {
    objectName: "retryButton"
    flat: true
    implicitWidth: Math.max(44, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(44, implicitContentHeight + topPadding + bottomPadding)
    text: L10n.text("Retry", "ထပ်မံကြိုးစားမယ်")
}
