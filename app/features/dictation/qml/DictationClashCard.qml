import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Dictation

// "Key clashes": each finding of the host's watch for other software on the dictation key, in plain words,
// with the fixes that fit it. Its rows and buttons come from the owner's model; a button's press goes back
// to the owner with the row and the button's action.
Rectangle {
    id: card
    objectName: "dictationClashCard"

    // Rows of {title, body, icon, kept, keptText, buttons: [{action, label, look, key}]}.
    property var rows: []
    signal action(int row, string action, string key)

    visible: rows.length > 0
    implicitHeight: visible ? column.implicitHeight + 32 : 0
    radius: 14
    color: DictationLook.stripBackground(AppTheme.dark)
    border.width: 1
    border.color: DictationLook.stripBorder(AppTheme.dark)

    Column {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 14

        Text {
            text: L10n.text("Key clashes", "ခလုတ် ထပ်နေမှုများ")
            color: AppTheme.colors.textPrimary
            font: AppTheme.font(15, Font.Bold)
        }
        Repeater {
            model: card.rows
            delegate: RowLayout {
                id: clashRow
                objectName: "clashRow" + index
                required property int index
                required property var modelData
                width: column.width
                spacing: 12

                Text {
                    objectName: "clashIcon"
                    Layout.alignment: Qt.AlignTop
                    readonly property string kind: clashRow.modelData.icon
                    text: kind === "open" ? "\u26A0" : (kind === "kept" ? "\u270B" : "\u24D8")
                    color: kind === "open" ? DictationLook.amber() : AppTheme.colors.textSupporting
                    font.pixelSize: 18
                    Accessible.ignored: true
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: 6
                    Text {
                        objectName: "clashTitle"
                        Layout.fillWidth: true
                        text: clashRow.modelData.title
                        color: AppTheme.colors.textPrimary
                        font: AppTheme.font(14, Font.DemiBold)
                        wrapMode: Text.Wrap
                        lineHeightMode: Text.FixedHeight
                        lineHeight: Math.round(font.pixelSize * L10n.lineHeight(LineSpacing.ResultTitle, text))
                    }
                    Text {
                        objectName: "clashKept"
                        visible: clashRow.modelData.kept
                        text: clashRow.modelData.keptText
                        color: AppTheme.colors.textSupporting
                        font: AppTheme.font(13)
                    }
                    Text {
                        objectName: "clashBody"
                        Layout.fillWidth: true
                        visible: text !== ""
                        text: clashRow.modelData.body
                        color: AppTheme.colors.textSupporting
                        font: AppTheme.font(13)
                        wrapMode: Text.Wrap
                        lineHeightMode: Text.FixedHeight
                        lineHeight: Math.round(font.pixelSize * L10n.lineHeight(LineSpacing.BoxedMessage, text))
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 8
                        visible: clashRow.modelData.buttons.length > 0
                        Repeater {
                            model: clashRow.modelData.buttons
                            delegate: PillButton {
                                required property var modelData
                                objectName: "clashButton_" + modelData.action
                                height: 32
                                labelSize: 13
                                kind: modelData.look === "prominent" ? PillStyle.Primary
                                    : (modelData.look === "outlined" ? PillStyle.Outline : PillStyle.Text)
                                text: modelData.label
                                pressAction: () => card.action(clashRow.index, modelData.action, modelData.key)
                            }
                        }
                    }
                }
            }
        }
    }
}
