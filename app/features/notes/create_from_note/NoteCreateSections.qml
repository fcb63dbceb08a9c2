import QtQuick
import QtQuick.Templates as T
import Corvella.NoteCreate
import Corvella.Notes
import Corvella.Theme
import Corvella.L10n

// "Quick actions" and "Rewrite in a style" as compact chips, with "View all actions & styles". A chip makes
// (or opens again) a document of the note: through the section's own handler when it has one (the chat
// sheet's), else in document mode.
Column {
    id: sections

    // A corvella::Note.
    property var note
    // "summary" under the summary view, "chat_sheet" in the chat sheet.
    property string surface: "summary"
    property bool ownHandler: false
    readonly property alias model: sectionsModel
    signal documentRequested(var request)

    spacing: 10

    CreateSectionsModel {
        id: sectionsModel
        note: sections.note
        languageCode: L10n.languageCode
        surface: sections.surface
        ownHandler: sections.ownHandler
        onDocumentRequested: request => sections.documentRequested(request)
    }

    component SectionLabel: Text {
        textFormat: Text.PlainText
        color: AppTheme.colors.textSupporting
        font.family: AppTheme.fontFamilies[0]
        font.pixelSize: 12
        font.weight: Font.DemiBold
        font.letterSpacing: 0.3
    }

    SectionLabel { text: L10n.text("Quick actions", "အမြန်လုပ်ဆောင်ချက်များ") }
    Flow {
        width: sections.width
        spacing: 8
        Repeater {
            model: sectionsModel.actions
            ActionChip {
                required property var modelData
                required property int index
                label: modelData.label
                glyph: modelData.icon
                cached: modelData.cached
                onClicked: sectionsModel.tapAction(index, this)
            }
        }
    }
    SectionLabel {
        visible: sectionsModel.styles.length > 0
        text: L10n.text("Rewrite in a style", "Style တစ်မျိုးနဲ့ ပြန်ရေးမယ်")
    }
    Flow {
        visible: sectionsModel.styles.length > 0
        width: sections.width
        spacing: 8
        Repeater {
            model: sectionsModel.styles
            StyleChip {
                required property var modelData
                required property int index
                style: modelData
                onClicked: sectionsModel.tapStyle(index, this)
            }
        }
    }
    T.AbstractButton {
        id: viewAll
        objectName: "viewAllActions"
        implicitWidth: viewAllRow.implicitWidth + 16
        implicitHeight: 44
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: viewAllLabel.text
        onClicked: {
            sectionsModel.catalogOpened()
            CreateCatalog.show(viewAll, sections.note)
        }
        background: Rectangle {
            radius: 10
            color: viewAll.down ? AppTheme.components.listSelection : "transparent"
        }
        contentItem: null
        Row {
            id: viewAllRow
            anchors.centerIn: parent
            spacing: 6
            NoteGlyph {
                name: "qrc:/qt/qml/Corvella/NoteCreate/icons/add.svg"
                size: 18
                color: AppTheme.colors.primary
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                id: viewAllLabel
                text: L10n.text("View all actions & styles", "လုပ်ဆောင်ချက်နဲ့ Style အားလုံး ကြည့်မယ်")
                textFormat: Text.PlainText
                color: AppTheme.colors.primary
                font.family: AppTheme.fontFamilies[0]
                font.pixelSize: 13
                font.weight: Font.DemiBold
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
