import QtQuick
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.L10n
import Corvella.Auth

// English or Burmese for the whole app. The labels are each language's own name. Tapping the other language
// switches the app at once and then reports the new code.
Rectangle {
    id: root

    signal changed(string code)

    readonly property var languages: [{ code: "en", label: "English" }, { code: "my", label: "မြန်မာ" }]

    implicitWidth: row.implicitWidth + 4
    implicitHeight: row.implicitHeight + 4
    radius: height / 2
    color: "transparent"
    border.width: 1
    border.color: AppTheme.components.languageToggleBorder

    Row {
        id: row
        anchors.centerIn: parent

        Repeater {
            model: root.languages

            T.AbstractButton {
                id: segment
                required property var modelData
                readonly property bool selected: L10n.languageCode === modelData.code

                objectName: "welcome-lang-" + modelData.code
                implicitHeight: 34
                implicitWidth: label.implicitWidth + 28
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                Accessible.role: Accessible.Button
                Accessible.name: Welcome.languageSegmentLabel(modelData.label, L10n.languageCode)
                Accessible.checkable: true
                Accessible.checked: selected
                onClicked: {
                    const code = modelData.code
                    if (Welcome.chooseLanguage(code, L10n.languageCode))
                        root.changed(code)
                }
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()

                background: Rectangle {
                    radius: height / 2
                    color: segment.selected ? AppTheme.colors.primary : "transparent"
                    Behavior on color {
                        enabled: !Welcome.reduceMotion
                        ColorAnimation { duration: 180 }
                    }
                }
                contentItem: Text {
                    id: label
                    text: segment.modelData.label
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: segment.selected ? "white" : AppTheme.colors.textSecondary
                    font.family: AppTheme.fontFamilies[0]
                    font.pixelSize: Math.round(13.5 * AppTheme.textScale)
                    font.weight: Font.Bold
                    Behavior on color {
                        enabled: !Welcome.reduceMotion
                        ColorAnimation { duration: 180 }
                    }
                }
            }
        }
    }
}
