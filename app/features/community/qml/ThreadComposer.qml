import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// The reply field (one to four lines, at most 4000 characters, Return for a new line) beside the round send
// button, which waits for text and shows a ring while the reply posts.
RowLayout {
    id: composer

    property var page: null
    signal sendTapped()

    spacing: 8
    ScrollView {
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(Math.max(field.implicitHeight, 44), 4 * field.font.pixelSize * 1.4 + field.topPadding + field.bottomPadding)
        TextArea {
            id: field
            objectName: "replyField"
            wrapMode: TextEdit.Wrap
            placeholderText: L10n.text("Write a reply…", "မှတ်ချက် ရေးပါ…")
            placeholderTextColor: AppTheme.community.muted
            color: AppTheme.colors.textPrimary
            text: composer.page.composerText
            onTextChanged: {
                if (length > 4000) {
                    const at = Math.min(cursorPosition, 4000)
                    remove(4000, length)
                    cursorPosition = at
                }
                if (text !== composer.page.composerText)
                    composer.page.composerText = text
            }
        }
    }
    Rectangle {
        id: send
        objectName: "replySend"
        readonly property bool ready: composer.page.hasText && !composer.page.posting
        Layout.preferredWidth: 44
        Layout.preferredHeight: 44
        Layout.alignment: Qt.AlignBottom
        radius: 22
        color: AppTheme.community.ctaFill
        opacity: ready || composer.page.posting ? 1 : 0.45
        Accessible.role: Accessible.Button
        Accessible.name: L10n.text("Send reply", "မှတ်ချက် ပို့မယ်")
        Accessible.onPressAction: if (send.ready) composer.sendTapped()
        TintedIcon {
            visible: !composer.page.posting
            anchors.centerIn: parent
            width: 20
            height: 20
            source: Qt.resolvedUrl("icons/send.svg")
            color: AppTheme.community.ctaInk
        }
        // A canvas of its own: made only while a reply posts, not with every page.
        Loader {
            active: composer.page.posting
            visible: active
            anchors.centerIn: parent
            width: 18
            height: 18
            sourceComponent: Spinner { color: AppTheme.community.ctaInk }
        }
        ToolTipArea { anchors.fill: parent; text: send.Accessible.name }
        TapHandler {
            enabled: send.ready
            cursorShape: Qt.PointingHandCursor
            onTapped: composer.sendTapped()
        }
    }
}
