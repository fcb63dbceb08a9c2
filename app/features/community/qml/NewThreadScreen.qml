import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.Theme
import Corvella.Community
import Corvella.L10n
import Corvella.Widgets

// The new-post form at "/community/new?type=": the type chips with the chosen type's hint, the title (at most
// 160 characters, counted) and the details, kept as a draft while typed; Post checks, asks for the network,
// and the new thread's page takes the form's place.
Rectangle {
    id: screen
    objectName: "NewThreadScreen"

    property string threadType: "discussion"
    readonly property alias model: form

    color: AppTheme.colors.pageBackground

    CommunityRoutes { id: routes }
    NewThreadModel {
        id: form
        initialType: screen.threadType
        onCreated: threadId => routes.replaceWith("/community/thread/" + threadId)
    }

    function post() {
        if (!form.checkFilled() || !AppToast.requireOnline(screen))
            return
        form.submit()
    }

    Item {
        id: bar
        width: parent.width
        height: 56
        AppBarIcon {
            objectName: "newThreadBack"
            visible: routes.canGoBack
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            iconSource: Qt.resolvedUrl("icons/arrow-back.svg")
            tooltip: L10n.text("Back", "နောက်သို့")
            tapAction: () => routes.back()
        }
        Text {
            anchors.centerIn: parent
            text: L10n.text("New post", "ပို့စ်အသစ်")
            color: AppTheme.colors.onSurface
            font: AppTheme.font(AppTheme.titleMedium.font.pixelSize, Font.Bold)
        }
    }
    Flickable {
        id: page
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentWidth: width
        contentHeight: column.height + 32
        clip: true
        ColumnLayout {
            id: column
            x: (page.width - width) / 2
            y: 8
            width: Math.min(page.width - 32, 720)
            spacing: 12
            Text {
                text: L10n.text("Type", "အမျိုးအစား")
                font.pixelSize: 14
                font.weight: Font.Bold
                color: AppTheme.colors.textPrimary
            }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: form.types
                    Rectangle {
                        id: chip
                        required property var modelData
                        readonly property bool selected: modelData.type === form.type
                        objectName: "typeChip"
                        property string type: modelData.type
                        implicitWidth: chipRow.implicitWidth + 28
                        implicitHeight: 48
                        radius: 24
                        color: selected ? AppTheme.community.ctaFill : AppTheme.community.card
                        border.width: selected ? 0 : 1
                        border.color: AppTheme.community.cardBorder
                        Behavior on color { ColorAnimation { duration: 180 } }
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.label
                        Accessible.checked: selected
                        RowLayout {
                            id: chipRow
                            anchors.centerIn: parent
                            spacing: 6
                            TintedIcon {
                                visible: chip.selected
                                Layout.preferredWidth: 14
                                Layout.preferredHeight: 14
                                source: Qt.resolvedUrl("icons/check.svg")
                                color: AppTheme.community.ctaInk
                            }
                            Text {
                                text: chip.modelData.label
                                font.pixelSize: 14
                                font.weight: chip.selected ? Font.Bold : Font.Normal
                                color: chip.selected ? AppTheme.community.ctaInk : AppTheme.colors.textPrimary
                            }
                        }
                        TapHandler { onTapped: form.type = chip.modelData.type }
                    }
                }
            }
            Text {
                Layout.fillWidth: true
                visible: form.hint !== ""
                text: form.hint
                font: AppTheme.bodySmall.font
                color: AppTheme.community.muted
                wrapMode: Text.Wrap
            }
            TextField {
                id: titleField
                objectName: "newThreadTitle"
                Layout.fillWidth: true
                placeholderText: L10n.text("A clear, specific title", "ရှင်းလင်းတိကျတဲ့ ခေါင်းစဉ်")
                maximumLength: 160
                text: form.title
                onTextEdited: form.title = text
                Keys.onReturnPressed: detailsField.forceActiveFocus()
                Keys.onEnterPressed: detailsField.forceActiveFocus()
                Accessible.name: L10n.text("Title", "ခေါင်းစဉ်", "new post")
            }
            Text {
                Layout.alignment: Qt.AlignRight
                text: titleField.length + "/160"
                font.pixelSize: 12
                color: AppTheme.community.muted
            }
            TextArea {
                id: detailsField
                objectName: "newThreadDetails"
                Layout.fillWidth: true
                Layout.minimumHeight: 6 * 22
                placeholderText: L10n.text("Details", "အသေးစိတ်")
                wrapMode: TextEdit.Wrap
                text: form.details
                onTextChanged: if (text !== form.details) form.details = text
            }
            Text {
                objectName: "newThreadError"
                Layout.fillWidth: true
                visible: form.errorText !== ""
                text: form.errorText
                color: AppTheme.community.err
                wrapMode: Text.Wrap
            }
            Button {
                id: postButton
                objectName: "newThreadPost"
                Layout.fillWidth: true
                implicitHeight: 48
                enabled: !form.submitting
                background: Rectangle { radius: 12; color: AppTheme.community.ctaFill; opacity: postButton.enabled ? 1 : 0.6 }
                contentItem: Item {
                    Text {
                        anchors.centerIn: parent
                        visible: !form.submitting
                        text: L10n.text("Post", "ပို့စ်တင်မယ်")
                        font.pixelSize: 15
                        font.weight: Font.Bold
                        color: AppTheme.community.ctaInk
                    }
                    Spinner {
                        anchors.centerIn: parent
                        visible: form.submitting
                        running: visible
                        width: 20
                        height: 20
                        color: AppTheme.community.ctaInk
                    }
                }
                onClicked: screen.post()
            }
        }
    }
}
