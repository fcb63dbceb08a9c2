import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl

// A flat button in the app's Material look: no fill, the ripple while hovered, pressed or focused, 48 high
// with its insets, the caller's content. Made of the button template and the ripple alone, for lists that
// show one on every row: the style's own button also makes a fill, a check bar and an elevation layer,
// none of which a flat button ever shows.
T.Button {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    topInset: 6
    bottomInset: 6
    padding: 12
    horizontalPadding: padding - 4
    spacing: 6
    flat: true

    background: Ripple {
        implicitWidth: 64
        implicitHeight: control.Material.buttonHeight
        clipRadius: 2
        pressed: control.pressed
        anchor: control
        active: control.enabled && (control.down || control.visualFocus || control.hovered)
        color: control.Material.rippleColor
    }
}
