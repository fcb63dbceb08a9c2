import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.AppRouter
import Corvella.SidePages
import Corvella.Profile

// "/settings/profile": the display name and the profile photo. Leaving with an unsaved name asks first.
Rectangle {
    id: root

    readonly property alias pageState: pageState
    readonly property bool wide: width >= 600

    color: AppTheme.colors.pageBackground

    function leave() {
        const router = AppRouter.router
        if (router && !router.maybePop() && !router.pop())
            router.go("/settings")
    }

    // A save that goes ahead takes the keyboard focus from the field first.
    function save() {
        if (pageState.dirty && pageState.canSave)
            root.forceActiveFocus()
        pageState.save()
    }

    function confirmLeave() {
        ConfirmDialog.show(root, {
            iconSource: Qt.resolvedUrl("icons/edit-off.svg"),
            tintIcon: true,
            title: L10n.text("Discard your changes?", "ပြင်ထားတာတွေကို မသိမ်းဘဲ ထားခဲ့မလား။"),
            message: L10n.text("Your changes aren't saved yet. If you leave now, they're lost.",
                               "ပြင်ထားတာတွေကို မသိမ်းရသေးပါ။ အခု ထွက်လိုက်ရင် ပျောက်သွားပါမယ်။"),
            confirmLabel: L10n.text("Discard", "မသိမ်းတော့ဘူး", "profile page"),
            isDestructive: true
        }).then(discard => {
            if (!discard)
                return
            guard.canPop = true
            const router = AppRouter.router
            if (router && !router.pop())
                router.go("/settings")
        })
    }

    ProfileScreenState {
        id: pageState
        onSeededWith: (text) => { nameField.text = text }
        onSaved: AppToast.success(root, L10n.text("Profile updated", "ပရိုဖိုင် သိမ်းပြီးပါပြီ"))
        onFailed: (message) => AppToast.error(root, message)
    }

    PopGuard {
        id: guard
        canPop: !pageState.dirty
        onPopRefused: root.confirmLeave()
    }

    Item {
        id: header
        objectName: "profileAppBar"
        width: parent.width
        height: 56

        AppBarIcon {
            id: back
            objectName: "profileBack"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            iconSource: Qt.resolvedUrl("icons/arrow-back.svg")
            tooltip: L10n.text("Back", "နောက်သို့")
            tapAction: () => root.leave()
        }

        Text {
            anchors.left: back.right
            anchors.leftMargin: 8
            anchors.right: saveButton.left
            anchors.verticalCenter: parent.verticalCenter
            text: L10n.text("Profile", "ပရိုဖိုင်")
            elide: Text.ElideRight
            font: AppTheme.titleLarge.font
            color: AppTheme.colors.textPrimary
        }

        Button {
            id: saveButton
            objectName: "profileSave"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            visible: pageState.dirty
            enabled: pageState.canSave
            flat: true
            text: pageState.saving ? "" : L10n.text("Save", "သိမ်းမယ်")
            // Written as given, not in the style's capitals.
            font.family: AppTheme.labelLarge.font.family
            font.pixelSize: AppTheme.labelLarge.font.pixelSize
            font.weight: AppTheme.labelLarge.font.weight
            font.capitalization: Font.MixedCase
            palette.buttonText: AppTheme.components.textButtonForeground
            onClicked: root.save()
            Spinner {
                anchors.centerIn: parent
                width: 18
                height: 18
                visible: pageState.saving
                running: visible
                color: AppTheme.colors.primary
            }
        }
    }

    Flickable {
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: content.implicitHeight + 32
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: content
            width: root.wide ? Math.min(720, root.width - 40) : root.width - 32
            x: (root.width - width) / 2
            y: 16
            spacing: 24

            Row {
                id: headerRow
                spacing: 16
                width: parent.width

                Item {
                    id: avatarButton
                    objectName: "profileAvatar"
                    width: 64
                    height: 64
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: L10n.text("Change profile photo", "ပရိုဖိုင်ပုံ ပြောင်းမယ်")
                    Accessible.onPressAction: pageState.pickAvatar()
                    Keys.onReturnPressed: pageState.pickAvatar()
                    Keys.onSpacePressed: pageState.pickAvatar()

                    AppAvatar {
                        anchors.fill: parent
                        diameter: 64
                        name: pageState.shownName
                        source: pageState.avatarUrl
                    }
                    Rectangle {
                        objectName: "profileUploadCover"
                        anchors.fill: parent
                        radius: width / 2
                        color: AppTheme.components.scrim
                        visible: pageState.uploading
                        Spinner {
                            anchors.centerIn: parent
                            width: 24
                            height: 24
                            running: parent.visible
                            color: AppTheme.colors.onPrimary
                        }
                    }
                    Rectangle {
                        width: 22
                        height: 22
                        radius: 11
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        color: AppTheme.colors.primary
                        border.width: 2
                        border.color: AppTheme.colors.pageBackground
                        Image {
                            anchors.centerIn: parent
                            width: 12
                            height: 12
                            source: Qt.resolvedUrl("icons/camera.svg")
                            sourceSize: Qt.size(24, 24)
                            layer.enabled: true
                        }
                    }
                    TapHandler { onTapped: pageState.pickAvatar() }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                }

                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 64 - 16
                    spacing: 4
                    Text {
                        objectName: "profileShownName"
                        width: parent.width
                        visible: text !== ""
                        text: pageState.shownName
                        elide: Text.ElideRight
                        font.family: AppTheme.titleMedium.font.family
                        font.pixelSize: AppTheme.titleMedium.font.pixelSize
                        font.bold: true
                        color: AppTheme.colors.textPrimary
                    }
                    Text {
                        width: parent.width
                        visible: text !== ""
                        text: pageState.email
                        elide: Text.ElideRight
                        font: AppTheme.bodyMedium.font
                        color: AppTheme.colors.textSecondary
                    }
                }
            }

            Rectangle {
                id: card
                width: parent.width
                height: cardColumn.implicitHeight + 32
                radius: 16
                color: AppTheme.components.cardColor
                border.width: 1
                border.color: AppTheme.components.cardBorder

                Column {
                    id: cardColumn
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 12

                    Text {
                        text: L10n.text("Personal", "ကိုယ်ရေးအချက်အလက်")
                        font: AppTheme.titleSmall.font
                        color: AppTheme.colors.textSecondary
                    }
                    Text {
                        text: L10n.text("Display name", "ဖော်ပြနာမည်")
                        font: AppTheme.labelLarge.font
                        color: AppTheme.colors.textPrimary
                    }
                    TextField {
                        id: nameField
                        objectName: "profileNameField"
                        width: parent.width
                        enabled: pageState.seeded
                        maximumLength: pageState.maxNameLength
                        placeholderText: L10n.text("Enter your name", "သင့်နာမည် ထည့်ပါ")
                        placeholderTextColor: AppTheme.components.fieldHint
                        color: AppTheme.colors.textPrimary
                        font: AppTheme.bodyLarge.font
                        Accessible.name: L10n.text("Display name", "ဖော်ပြနာမည်")
                        background: Rectangle {
                            radius: 10
                            color: AppTheme.components.fieldFill
                            border.width: nameField.activeFocus || pageState.nameMissing ? 2 : 1
                            border.color: pageState.nameMissing ? AppTheme.colors.error
                                          : nameField.activeFocus ? AppTheme.components.fieldFocusedBorder
                                          : AppTheme.components.fieldBorder
                        }
                        onTextEdited: pageState.nameText = text
                        onAccepted: root.save()
                    }
                    Text {
                        objectName: "profileNameError"
                        visible: pageState.nameMissing
                        text: L10n.text("Enter a name to save", "သိမ်းဖို့ နာမည် ထည့်ပါ")
                        font: AppTheme.bodySmall.font
                        color: AppTheme.colors.errorText
                        Accessible.role: Accessible.AlertMessage
                        Accessible.name: text
                    }
                }
            }
        }
    }
}
