import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Settings

// The contact options: Telegram, Messenger, the Facebook page and e-mail, each opened outside the app. In a
// sheet an opened channel closes the sheet; on the forced-update screen's navigator it closes that page.
Item {
    id: body

    // Given by the forced-update screen; channels always open through the desktop's own opener.
    property var linkOpener: null
    readonly property alias sheetState: sheetState

    objectName: "ContactSheetBody"
    implicitWidth: 480
    implicitHeight: column.implicitHeight

    function close() {
        sheetState.dismissed()
        if (body.StackView.view)
            body.StackView.view.pop()
        else
            ModalSheets.close(body, null)
    }

    ContactSheetState {
        id: sheetState
        onCloseRequested: body.close()
    }
    Component.onDestruction: sheetState.dismissed()

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            width: parent.width
            bottomPadding: 12

            SheetTop {
                width: parent.width
                title: L10n.text("Contact us", "ဆက်သွယ်မယ်")
                onCloseTapped: body.close()
            }
            Repeater {
                model: sheetState.rows
                MoreRow {
                    objectName: "contact_" + modelData.key
                    width: column.width
                    iconSource: Qt.resolvedUrl({ telegram: "icons/send.svg", messenger: "icons/chat-teardrop.svg",
                                                 facebook: "icons/users.svg", email: "icons/envelope.svg" }[modelData.key])
                    title: modelData.title
                    subtitle: modelData.subtitle
                    trailingIcon: Qt.resolvedUrl("icons/open-in-new.svg")
                    tapAction: () => sheetState.open(modelData.key)
                }
            }
            Item {
                visible: sheetState.notice !== ""
                width: parent.width
                height: visible ? noticeRow.implicitHeight + 16 : 0
                Row {
                    id: noticeRow
                    objectName: "contactNotice"
                    x: 20
                    y: 8
                    width: parent.width - 40
                    spacing: 8
                    TintedIcon {
                        width: 18
                        height: 18
                        source: Qt.resolvedUrl(sheetState.noticeIsError ? "icons/error-outline.svg" : "icons/check-circle.svg")
                        color: sheetState.noticeIsError ? AppTheme.colors.errorText : AppTheme.colors.accentText
                    }
                    Text {
                        width: parent.width - 26
                        text: sheetState.notice
                        wrapMode: Text.Wrap
                        font: AppTheme.bodyMedium.font
                        color: sheetState.noticeIsError ? AppTheme.colors.errorText : AppTheme.colors.textPrimary
                        Accessible.role: Accessible.AlertMessage
                        Accessible.name: text
                    }
                }
            }
        }
    }
}
