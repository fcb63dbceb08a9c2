import QtQuick
import QtQuick.Layouts
import Corvella.L10n
import Corvella.Theme

// The cloud copy was removed after its keep period; a tap explains.
ChipFrame {
    id: root

    signal tapped()

    Accessible.role: Accessible.Button
    Accessible.name: label.text
    Accessible.focusable: true
    Accessible.onPressAction: root.tapped()

    RowLayout {
        height: 40
        spacing: 6
        Item { implicitWidth: 6 }
        Text {
            text: "⌫"
            font.pixelSize: 16
            color: AppTheme.colors.textSecondary
            Accessible.ignored: true
        }
        Text {
            id: label
            text: L10n.text("Audio removed", "အသံဖိုင် ဖယ်ပြီး", "player bar")
            color: AppTheme.colors.textSecondary
            font.pixelSize: 13
            Accessible.ignored: true
        }
        Item { implicitWidth: 8 }
    }
    TapHandler { onTapped: root.tapped() }
}
