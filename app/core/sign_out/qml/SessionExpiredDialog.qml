import QtQuick
import QtQuick.Templates as T
import Corvella.Widgets
import Corvella.Theme
import Corvella.L10n

// The blocking "Session expired" dialog. Escape, the back gesture and a tap beside it do nothing; only its
// button closes it, with acknowledged set.
AppDialog {
    id: root
    objectName: "sessionExpiredDialog"

    property bool hasUnsentWork: false
    property bool acknowledged: false

    readonly property string titleText: L10n.text("Session expired", "လော့ဂ်အင် သက်တမ်း ကုန်သွားပါပြီ")
    readonly property string noteText: L10n.text("Your unsynced notes stay on this ", "Cloud ကို မရောက်သေးတဲ့ မှတ်စုတွေ ဒီ")
                                       + L10n.deviceWord
                                       + L10n.text(". Sign in with the same account and they'll upload.",
                                                   "ထဲမှာ ကျန်နေပါမယ်။ အကောင့်အတူတူနဲ့ ပြန်ဝင်ရင် တင်ပေးပါမယ်။")

    function acknowledge() {
        acknowledged = true
        close()
    }

    width: Math.min(340, (parent ? parent.width : 340) - 48)
    implicitHeight: contentHeight + topPadding + bottomPadding
    closePolicy: T.Popup.NoAutoClose

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.6)
        Accessible.role: Accessible.Pane
        Accessible.name: root.titleText
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 220; easing.type: Easing.OutCubic }
        NumberAnimation { property: "scale"; from: 0.9; to: 1; duration: 220; easing.type: Easing.OutBack }
    }

    content: Column {
        spacing: 0

        // A lock with a clock, in the brand teal.
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 56
            height: 56
            radius: 28
            color: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.14)
            Image {
                anchors.centerIn: parent
                width: 28
                height: 28
                sourceSize: Qt.size(56, 56)
                source: "images/lock_clock.svg"
            }
        }
        Item { width: 1; height: 16 }
        Text {
            objectName: "sessionExpiredTitle"
            width: parent.width
            text: root.titleText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.family: AppTheme.titleMedium.font.family
            font.pixelSize: 17
            font.weight: Font.Bold
            color: AppTheme.colors.onSurface
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Item { width: 1; height: 8 }
        Text {
            readonly property string body: L10n.text("For your security, please sign in again.",
                                                     "လုံခြုံရေးအတွက် အကောင့် ပြန်ဝင်ပေးပါ။")
            width: parent.width
            text: body
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.family: AppTheme.bodyMedium.font.family
            font.pixelSize: L10n.readingBodyFontPixelSize
            lineHeightMode: Text.ProportionalHeight
            lineHeight: L10n.readingBodyLineHeight(body)
            color: AppTheme.colors.textSecondary
        }
        Item { width: 1; height: 14; visible: root.hasUnsentWork }
        Rectangle {
            objectName: "unsentWorkNote"
            visible: root.hasUnsentWork
            width: parent.width
            height: visible ? noteRow.implicitHeight + 24 : 0
            radius: 12
            color: AppTheme.components.calloutBackground

            Row {
                id: noteRow
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 10
                Image {
                    id: uploadIcon
                    width: 20
                    height: 20
                    sourceSize: Qt.size(40, 40)
                    source: "images/cloud_upload.svg"
                }
                Text {
                    width: noteRow.width - uploadIcon.width - noteRow.spacing
                    text: root.noteText
                    wrapMode: Text.Wrap
                    font.family: AppTheme.bodyMedium.font.family
                    font.pixelSize: 13
                    lineHeightMode: Text.FixedHeight
                    lineHeight: Math.round(font.pixelSize * L10n.lineHeight(LineSpacing.BoxedMessage, text))
                    color: AppTheme.colors.onSurface
                }
            }
        }
    }

    actions: [
        PillButton {
            objectName: "signInAgainButton"
            implicitHeight: 48
            kind: PillStyle.Primary
            labelSize: 15
            text: L10n.text("Sign in again", "အကောင့် ပြန်ဝင်မယ်")
            focus: true
            pressAction: () => root.acknowledge()
            background: Rectangle {
                radius: 14
                color: PillStyle.background(PillStyle.Primary, AppTheme.dark, true)
            }
        }
    ]
}
