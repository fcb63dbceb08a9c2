import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.Todos

// What the home screen's to-do block shows (see TasksPreviewSection): the title row, the hint, the rows, the
// all-done card and, as a card, "Add to-do" with how many more there are.
Item {
    id: view

    required property TasksPreviewSection section
    readonly property TasksPreviewState previewState: section.previewState

    implicitHeight: body.implicitHeight

    Rectangle {
        anchors.fill: parent
        visible: section.card
        radius: 16
        color: AppTheme.colors.surface
        border.width: 1
        border.color: AppTheme.colors.outline
    }

    Column {
        id: body
        x: section.card ? 14 : 0
        y: section.card ? 12 : 0
        width: view.width - 2 * x
        spacing: 6
        bottomPadding: section.card ? 4 : 0

        RowLayout {
            width: parent.width
            spacing: 8
            Text {
                text: L10n.text("To-do", "ဆောင်ရွက်ရန်", "notes list")
                font.family: AppTheme.titleMedium.font.family
                font.pixelSize: AppTheme.titleMedium.font.pixelSize
                font.bold: true
                color: AppTheme.colors.textPrimary
            }
            Rectangle {
                objectName: "openCountPill"
                visible: !section.card && previewState.openCount > 0
                implicitWidth: countText.implicitWidth + 14
                implicitHeight: 20
                radius: 10
                color: AppTheme.accentBg(AppTheme.colors.primary)
                Text {
                    id: countText
                    anchors.centerIn: parent
                    text: previewState.openCount
                    font.pixelSize: 12
                    color: AppTheme.colors.primary
                }
            }
            Text {
                objectName: "cardSummary"
                visible: section.card && previewState.openCount > 0
                Layout.fillWidth: true
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.StyledText
                text: previewState.openText
                      + (previewState.overdueCount > 0 ? " · <b><font color=\"" + AppTheme.colors.error + "\">"
                                                         + previewState.overdueText + "</font></b>" : "")
                font.pixelSize: 13
                color: AppTheme.colors.textSecondary
            }
            Item { Layout.fillWidth: true; visible: !(section.card && previewState.openCount > 0) }
            Text {
                objectName: "seeAll"
                text: L10n.text("See all", "အားလုံးကြည့်မယ်")
                font: AppTheme.labelLarge.font
                color: AppTheme.colors.primary
                Accessible.role: Accessible.Link
                Accessible.name: text
                TapHandler { margin: 12; onTapped: previewState.seeAll() }
            }
        }

        Text {
            objectName: "previewHint"
            visible: section.card && !previewState.hasAny
            width: parent.width
            text: L10n.text("Open a note and add its action items here, or write one yourself.",
                            "မှတ်စုတစ်ခုကို ဖွင့်ပြီး လုပ်ရမယ့်အရာတွေကို ဒီမှာ ထည့်ပါ၊ ဒါမှမဟုတ် ကိုယ်တိုင် ရေးပါ။")
            wrapMode: Text.Wrap
            font: AppTheme.bodySmall.font
            color: AppTheme.colors.textSecondary
            lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
        }
        Repeater {
            model: previewState.rows
            delegate: TaskRow {
                required property var modelData
                objectName: modelData.key
                width: body.width
                compact: true
                task: modelData.task
                leaving: !!modelData.leaving
                onToggleRequested: previewState.toggle(modelData.id)
                onTapped: if (modelData.hasNote) previewState.open(modelData.id)
                onExited: previewState.rowExited(modelData.id)
            }
        }
        TodoAllDoneCard {
            width: parent.width
            visible: previewState.hasAny && previewState.rows.length === 0
        }
        Rectangle {
            visible: section.card
            width: parent.width
            height: 1
            color: AppTheme.colors.outline
        }
        RowLayout {
            visible: section.card
            width: parent.width
            Item {
                objectName: "previewAdd"
                implicitWidth: addRow.implicitWidth
                implicitHeight: 44
                Accessible.role: Accessible.Button
                Accessible.name: addLabel.text
                Row {
                    id: addRow
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    TintedIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        source: "icons/plus.svg"
                        sourceSize: Qt.size(16, 16)
                        color: AppTheme.colors.primary
                    }
                    Text {
                        id: addLabel
                        anchors.verticalCenter: parent.verticalCenter
                        text: L10n.text("Add to-do", "ဆောင်ရွက်ရန် ထည့်မယ်")
                        font: AppTheme.labelLarge.font
                        color: AppTheme.colors.primary
                    }
                }
                TapHandler { onTapped: previewState.add() }
            }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "previewMore"
                visible: previewState.moreCount > 0
                text: previewState.moreText
                font.pixelSize: 13
                color: AppTheme.colors.primary
                Accessible.role: Accessible.Link
                Accessible.name: text
                TapHandler { margin: 12; onTapped: previewState.seeAll() }
            }
        }
    }
}
