import QtQuick
import Corvella.AppRouter
import Corvella.L10n
import Corvella.Widgets

// Why the recording is no longer in the cloud, with the way to the keep-period setting.
AppDialog {
    id: dialog
    objectName: "audioRemovedDialog"

    required property var row
    // The recording still has its copy on this computer.
    property bool keptHere: false

    iconText: "⌫"
    tone: DialogStyle.Teal
    title: row.removedTitle(keptHere) + (L10n.languageCode, "")
    content: PopupTextLine {
        objectName: "audioRemovedText"
        horizontalAlignment: Text.AlignHCenter
        textStyle: dialog.contentStyle
        text: dialog.row.removedText(dialog.keptHere) + (L10n.languageCode, "")
    }
    actions: [
        AppDialogAction {
            objectName: "keepPeriodButton"
            text: L10n.text("Keep-period setting", "သိမ်းထားချိန် ဆက်တင်")
            onClicked: {
                dialog.close()
                if (AppRouter.router)
                    AppRouter.router.push("/settings/data")
            }
        },
        AppDialogAction {
            objectName: "closeRemovedButton"
            text: L10n.text("Close", "ပိတ်မယ်", "player bar")
            onClicked: dialog.close()
        }
    ]
}
