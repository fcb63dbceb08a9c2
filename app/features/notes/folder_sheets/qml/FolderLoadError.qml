import QtQuick
import Corvella.Widgets
import Corvella.Theme
import Corvella.L10n
import Corvella.FolderSheets

// The folder list failed to load with nothing to show: the message and a Retry that loads it again.
Column {
    id: failure
    property var retry: null

    leftPadding: 20
    rightPadding: 20
    topPadding: 8
    spacing: 4

    FolderSheetBanner {
        width: failure.width - 40
        kind: "error"
        text: L10n.text("Your folders didn't load.", "ဖိုင်တွဲတွေကို ဖွင့်လို့ မရသေးပါဘူး။")
    }
    PillButton {
        objectName: "retryButton"
        kind: PillStyle.Text
        implicitHeight: 44
        leftPadding: 8
        rightPadding: 8
        text: L10n.text("Retry", "ထပ်မံကြိုးစားမယ်", "folder sheets")
        color: FolderSheetLook.accent(AppTheme.dark)
        pressAction: () => { if (failure.retry) failure.retry() }
    }
}
