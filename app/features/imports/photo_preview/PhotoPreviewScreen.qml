import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Import
import Corvella.PhotoPreview

// The pages before they are read: the selected page large and turned as it will be read; with multi-photo
// notes a strip that is reordered by dragging, with remove buttons and an Add tile, and a panel to add from
// the photo files or the camera; the style and language tiles; Cancel and Transcribe. Closing with two or
// more pages asks first.
Rectangle {
    id: screen

    property var photos: null
    property string source: "gallery"
    property string initialLanguage: ""
    property string initialStyleId: ""
    // A fixed photo limit for previews; 0 takes it from the remote configuration.
    property int photoLimit: 0
    readonly property alias model: pages

    color: AppTheme.colors.pageBackground
    focus: true

    PhotoPreviewModel {
        id: pages
        source: screen.source
        initialLanguage: screen.initialLanguage
        initialStyleId: screen.initialStyleId
        limit: screen.photoLimit
        photos: screen.photos
        onPickFailed: (title, body) => PhotoPreview.showPickError(screen, title, body)
    }
    Component.onCompleted: if (pages.count === 0) Qt.callLater(pages.close)

    function confirmDiscard() {
        const prompt = pages.discardPrompt()
        if (!prompt.title) {
            pages.close()
            return
        }
        ConfirmDialog.show(screen, {
            title: prompt.title, message: prompt.message, confirmLabel: prompt.confirmLabel,
            cancelLabel: prompt.cancelLabel, iconText: "\u{1F5D1}", isDestructive: true
        }).then(confirmed => { if (confirmed) pages.close() })
    }
    // The window's back action: closes at once with one page; asks with more.
    function handleBack() {
        confirmDiscard()
        return true
    }
    Keys.onEscapePressed: handleBack()

    Item {
        id: bar
        width: parent.width
        height: 56
        AppBarIcon {
            objectName: "closeButton"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            iconText: "\u2715"
            tooltip: L10n.text("Close", "ပိတ်မယ်", "photo preview")
            tapAction: () => screen.confirmDiscard()
        }
        Text {
            objectName: "previewTitle"
            anchors.centerIn: parent
            text: pages.title
            color: AppTheme.colors.onSurface
            font.family: AppTheme.titleMedium.font.family
            font.pixelSize: AppTheme.titleMedium.font.pixelSize
            font.bold: true
        }
        PillButton {
            objectName: "rotateButton"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            implicitHeight: 36
            kind: PillStyle.Text
            iconText: "\u21BB"
            text: L10n.text("Rotate", "လှည့်ရန်")
            pressAction: () => pages.rotateSelected()
        }
    }

    Column {
        id: body
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        x: Math.max(16, (screen.width - 720) / 2)
        width: Math.min(720, screen.width - 32)
        spacing: 12

        Text {
            objectName: "previewHint"
            width: parent.width
            text: pages.hint
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: AppTheme.colors.textSupporting
            font.pixelSize: AppTheme.bodySmall.font.pixelSize
        }
        Item {
            id: stage
            width: parent.width
            height: Math.max(120, body.height - lower.implicitHeight - 40 - (pages.multiPage ? strip.height + 12 : 0))
            clip: true
            Image {
                objectName: "selectedPage"
                anchors.centerIn: parent
                readonly property bool sideways: pages.selectedTurns % 2 === 1
                width: sideways ? stage.height : stage.width
                height: sideways ? stage.width : stage.height
                rotation: pages.selectedTurns * 90
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                cache: false
                source: pages.selectedImage
                sourceSize.width: 1600
            }
        }
        ListView {
            id: strip
            objectName: "pageStrip"
            visible: pages.multiPage
            width: parent.width
            height: 96
            orientation: ListView.Horizontal
            spacing: 10
            interactive: false
            model: pages
            delegate: PageThumb {
                stripModel: pages
                gap: 10
            }
            footer: Item {
                width: pages.canAdd ? 92 : 0
                height: 86
                visible: pages.canAdd
                Rectangle {
                    objectName: "addTile"
                    x: 10
                    width: 76; height: 86; radius: 10
                    color: "transparent"
                    border.color: AppTheme.colors.textFaint
                    border.width: 1
                    Spinner { anchors.centerIn: parent; visible: pages.adding; running: pages.adding }
                    Column {
                        anchors.centerIn: parent
                        visible: !pages.adding
                        Text { anchors.horizontalCenter: parent.horizontalCenter; text: "+"; font.pixelSize: 22; color: AppTheme.colors.accentText }
                        Text { text: L10n.text("Add", "ထည့်ရန်", "photo preview"); font.pixelSize: AppTheme.bodySmall.font.pixelSize; color: AppTheme.colors.accentText }
                    }
                    TapHandler { enabled: !pages.adding; onTapped: pages.addPages() }
                }
            }
        }
        Column {
            id: lower
            width: parent.width
            spacing: 12
            PillButton {
                objectName: "chooseDifferentButton"
                visible: !pages.multiPage
                anchors.horizontalCenter: parent.horizontalCenter
                implicitHeight: 40
                kind: PillStyle.Text
                iconText: "\u21BB"
                text: L10n.text("Choose different image", "တခြားပုံ ရွေးမယ်")
                pressAction: () => pages.chooseDifferent(screen)
            }
            Rectangle {
                objectName: "addPanel"
                visible: pages.canAdd
                width: parent.width
                height: visible ? addColumn.implicitHeight + 20 : 0
                radius: 14
                color: AppTheme.components.cardColor
                border.color: AppTheme.components.cardBorder
                Column {
                    id: addColumn
                    x: 12; y: 10
                    width: parent.width - 24
                    spacing: 8
                    Text {
                        objectName: "addPanelTitle"
                        text: pages.addPanelTitle
                        color: AppTheme.colors.onSurface
                        font.pixelSize: AppTheme.bodyMedium.font.pixelSize
                    }
                    Row {
                        spacing: 8
                        visible: !pages.adding
                        PillButton {
                            objectName: "addGalleryChip"
                            implicitHeight: 36
                            kind: PillStyle.Secondary
                            iconText: "\u25A3"
                            text: L10n.text("Gallery", "ပုံပြခန်း")
                            pressAction: () => pages.addPages()
                        }
                        PillButton {
                            objectName: "addCameraChip"
                            implicitHeight: 36
                            kind: PillStyle.Secondary
                            iconText: "\u25C9"
                            text: L10n.text("Camera", "ကင်မရာ")
                            pressAction: () => pages.addFrom("camera")
                        }
                    }
                    Spinner { visible: pages.adding; running: pages.adding }
                }
            }
            Row {
                width: parent.width
                spacing: 10
                CaptureOptionTile {
                    objectName: "styleTile"
                    width: (parent.width - 10) / 2
                    glyph: "\u2726"
                    label: pages.styleLabel
                    tapAction: () => PhotoPreview.pickStyle(screen, pages)
                }
                CaptureOptionTile {
                    objectName: "languageTile"
                    width: (parent.width - 10) / 2
                    glyph: "\u25CE"
                    label: pages.languageLabel
                    available: !pages.languageLocked
                    lockedAction: () => PhotoPreview.explainLanguageOff(screen, pages.languageOffText())
                    tapAction: () => PhotoPreview.pickLanguage(screen, pages)
                }
            }
            Row {
                width: parent.width
                spacing: 10
                PillButton {
                    objectName: "cancelButton"
                    width: (parent.width - 10) / 3
                    implicitHeight: 52
                    kind: PillStyle.Secondary
                    text: L10n.text("Cancel", "မလုပ်တော့ပါ")
                    pressAction: () => screen.confirmDiscard()
                }
                CapturePrimaryButton {
                    objectName: "transcribeButton"
                    width: (parent.width - 10) * 2 / 3
                    glyph: "\u2726"
                    label: pages.transcribeLabel
                    tapAction: () => pages.transcribe()
                }
            }
            Item { width: 1; height: 8 }
        }
    }
}
