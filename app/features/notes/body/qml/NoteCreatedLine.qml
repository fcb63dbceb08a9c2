import QtQuick
import Corvella.NoteBody
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// When the note was made. Holding it for five seconds opens the audio diagnostics in test builds and for
// staff; for everyone else the hold does nothing.
Item {
    id: line

    property var note
    property var page
    readonly property bool allowed: model.diagnosticsAllowed(page ? page.isStaff : false)
    signal diagnosticsRequested()
    onDiagnosticsRequested: actions.showDiagnostics(line)

    implicitHeight: label.implicitHeight + 8

    NoteBodyActions {
        id: actions
        note: line.note
    }
    NoteBodyCardModel {
        id: model
        note: line.note
        languageCode: L10n.languageCode
    }

    Text {
        id: label
        objectName: "createdLine"
        x: 12
        y: 4
        width: parent.width - 24
        horizontalAlignment: Text.AlignHCenter
        text: model.createdText
        font.pixelSize: 12
        color: NoteBodyLook.dateLine(AppTheme.dark)
    }
    MouseArea {
        anchors.fill: parent
        pressAndHoldInterval: 5000
        onPressAndHold: if (line.allowed) line.diagnosticsRequested()
    }
}
