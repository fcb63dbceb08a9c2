import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.NoteMap

// A map's first-use hint with its "Got it", which hides it for good.
MapToast {
    id: toast

    required property var screenState

    Text {
        objectName: "mapHintGotIt"
        text: L10n.text("Got it", "ရပါပြီ", "map hint")
        color: NoteMapLook.toastText(AppTheme.dark)
        font: AppTheme.font(13, Font.Bold)
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        Accessible.role: Accessible.Button
        Accessible.name: text
        Accessible.onPressAction: toast.screenState.dismissHint()
        TapHandler { onTapped: toast.screenState.dismissHint() }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }
}
