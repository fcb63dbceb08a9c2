import QtQuick
import QtQuick.Controls.Basic as Basic

// The tray panel's content: signed out, idle or recording, then the Quit row. It keeps nothing of its own;
// every text, row and action comes from the model.
Item {
    id: view
    objectName: "MenuBarView"
    required property QtObject model
    readonly property var colours: model.palette
    readonly property var texts: model.texts

    width: 310
    implicitHeight: content.implicitHeight + 20

    component Divider: Item {
        implicitWidth: 290
        implicitHeight: 9
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: 1
            color: view.colours.divider
        }
    }
    component Caption: Text {
        font.pixelSize: 11
        font.weight: Font.DemiBold
        color: view.colours.secondaryText
        textFormat: Text.PlainText
        bottomPadding: 6
    }

    Column {
        id: content
        x: 10
        y: 10
        width: parent.width - 20

        PopoverRow {
            objectName: "openRowSignedOut"
            visible: view.model.state === "signedOut"
            width: parent.width
            colours: view.colours
            icon: "❐"
            title: view.texts.open
            trailing: view.texts.openHint
            onClicked: view.model.open()
        }

        Column {
            id: idle
            objectName: "idleState"
            visible: view.model.state === "idle"
            width: parent.width
            Caption { text: view.texts.ready }
            PopoverButton {
                objectName: "recordButton"
                width: parent.width
                colours: view.colours
                tinted: true
                tint: view.colours.brand
                bold: true
                icon: "●"
                text: view.texts.record
                onClicked: view.model.record()
            }
            Item { width: 1; height: 6 }
            Divider { width: parent.width }
            PopoverRow {
                objectName: "dictateRow"
                visible: view.model.showDictate
                width: parent.width
                colours: view.colours
                isSwitch: true
                on: view.model.dictationOn
                title: view.texts.dictate
                trailing: view.texts.dictateTrailing
                onClicked: view.model.toggleDictation()
            }
            Item {
                objectName: "dictationOptions"
                visible: view.model.showDictationOptions
                width: parent.width
                implicitHeight: (view.model.copies ? shortcutLine.implicitHeight : keyLine.implicitHeight) + 4
                Item {
                    id: keyLine
                    visible: !view.model.copies
                    x: 32
                    width: parent.width - 36
                    implicitHeight: Math.max(keyTitle.implicitHeight, handsFreeRow.implicitHeight)
                    Text {
                        id: keyTitle
                        objectName: "keyMenuButton"
                        width: Math.min(implicitWidth, keyLine.width - handsFree.width - 4)
                        text: view.texts.keyTitle + " ▾"
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 11
                        color: view.colours.secondaryText
                        MouseArea {
                            anchors.fill: parent
                            onClicked: keyMenu.popup(keyTitle, 0, keyTitle.height)
                        }
                        Basic.Menu {
                            id: keyMenu
                            Repeater {
                                model: view.model.keyChoices
                                Basic.MenuItem {
                                    required property var modelData
                                    text: modelData.text
                                    onTriggered: view.model.chooseKey(modelData.key)
                                }
                            }
                        }
                    }
                    Item {
                        id: handsFree
                        objectName: "handsFreeBox"
                        anchors.right: parent.right
                        width: handsFreeRow.implicitWidth
                        height: handsFreeRow.implicitHeight
                        Row {
                            id: handsFreeRow
                            spacing: 4
                            Rectangle {
                                width: 11
                                height: 11
                                radius: 2
                                anchors.verticalCenter: parent.verticalCenter
                                color: view.model.handsFree ? view.colours.brand : "transparent"
                                border.width: view.model.handsFree ? 0 : 1
                                border.color: view.colours.secondaryText
                            }
                            Text {
                                text: view.texts.handsFree
                                textFormat: Text.PlainText
                                font.pixelSize: 11
                                color: view.colours.secondaryText
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: view.model.setHandsFree(!view.model.handsFree)
                        }
                    }
                }
                Item {
                    id: shortcutLine
                    visible: view.model.copies
                    x: 32
                    width: parent.width - 36
                    implicitHeight: shortcutText.implicitHeight
                    Text {
                        id: shortcutText
                        width: Math.min(implicitWidth, shortcutLine.width - changeText.width - 4)
                        text: view.texts.shortcutLine
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 11
                        color: view.colours.secondaryText
                    }
                    Text {
                        id: changeText
                        objectName: "changeButton"
                        anchors.right: parent.right
                        text: view.texts.change
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        color: view.colours.brand
                        MouseArea {
                            anchors.fill: parent
                            onClicked: view.model.changeShortcut()
                        }
                    }
                }
            }
            PopoverRow {
                objectName: "quickNoteRow"
                width: parent.width
                colours: view.colours
                icon: "✎"
                title: view.texts.quickNote
                onClicked: view.model.quickNote()
            }
            Divider { visible: view.model.recent.length > 0; width: parent.width }
            Repeater {
                model: view.model.recent
                PopoverRow {
                    required property var modelData
                    objectName: "recentRow:" + modelData.id
                    width: idle.width
                    colours: view.colours
                    icon: "▤"
                    title: modelData.title
                    trailing: modelData.when
                    onClicked: view.model.openNote(modelData.id)
                }
            }
            Divider { width: parent.width }
            PopoverRow {
                objectName: "meetingAskRow"
                width: parent.width
                colours: view.colours
                isSwitch: true
                on: view.model.meetingPromptsOn
                title: view.texts.meetingAsk
                onClicked: view.model.toggleMeetingPrompts()
            }
            PopoverRow {
                objectName: "meetingAutoStopRow"
                width: parent.width
                colours: view.colours
                isSwitch: true
                on: view.model.meetingAutoStopOn
                title: view.texts.meetingAutoStop
                onClicked: view.model.toggleMeetingAutoStop()
            }
            PopoverRow {
                objectName: "openAtLoginRow"
                width: parent.width
                colours: view.colours
                isSwitch: true
                on: view.model.opensAtLogin
                title: view.texts.openAtLogin
                onClicked: view.model.toggleOpenAtLogin()
            }
            PopoverRow {
                objectName: "openRow"
                width: parent.width
                colours: view.colours
                icon: "❐"
                title: view.texts.open
                trailing: view.texts.openHint
                onClicked: view.model.open()
            }
        }

        Column {
            objectName: "recordingState"
            visible: view.model.state === "recording"
            width: parent.width
            spacing: 8
            Caption { text: view.texts.caption; bottomPadding: 0 }
            Row {
                width: parent.width
                spacing: 6
                PopoverButton {
                    objectName: "stopButton"
                    width: (parent.width - 6) / 2
                    colours: view.colours
                    tinted: true
                    tint: view.colours.stop
                    icon: "■"
                    text: view.texts.stop
                    onClicked: view.model.stop()
                }
                PopoverButton {
                    objectName: "pauseButton"
                    width: (parent.width - 6) / 2
                    colours: view.colours
                    icon: view.model.paused ? "▶" : "❚❚"
                    text: view.texts.pauseOrResume
                    onClicked: view.model.pauseOrResume()
                }
            }
            Row {
                width: parent.width
                spacing: 6
                PopoverButton {
                    objectName: "showWindowButton"
                    width: view.model.showBarSwitch ? (parent.width - 6) / 2 : parent.width
                    colours: view.colours
                    text: view.texts.showWindow
                    onClicked: view.model.showWindow()
                }
                PopoverButton {
                    objectName: "barButton"
                    visible: view.model.showBarSwitch
                    width: (parent.width - 6) / 2
                    colours: view.colours
                    text: view.texts.bar
                    onClicked: view.model.toggleBar()
                }
            }
        }

        Divider { width: parent.width }
        PopoverRow {
            objectName: "quitRow"
            width: parent.width
            colours: view.colours
            icon: "⏻"
            title: view.texts.quit
            trailing: view.texts.quitHint
            onClicked: view.model.quit()
        }
    }
}
