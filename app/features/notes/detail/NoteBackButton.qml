import QtQuick
import Corvella.NoteDetail
import Corvella.Widgets
import Corvella.L10n

// The page's back button; its tooltip names the shortcut in the platform's key text.
AppBarIcon {
    property NoteDetailScreenState page

    objectName: "noteBackButton"
    iconSource: Qt.resolvedUrl("icons/arrow-back.svg")
    tooltip: L10n.text("Back", "နောက်သို့") + "  " + NoteDetailLook.backShortcutText()
    tapAction: () => page.handleBack()
}
