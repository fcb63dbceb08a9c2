import QtQuick
import Corvella.Styles
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.L10n

// Keep the source's language or translate: two segments in one track. While the selected style is "Keep
// original" it is a single dimmed pill that does not react.
Item {
    id: toggle

    property var picker: null
    signal pickLanguage()

    component Segment: T.AbstractButton {
        id: segment
        property bool active: false
        property string glyph: ""
        property string label: ""
        property bool arrow: false
        height: 32
        width: Math.min(segmentRow.implicitWidth + 24, 200)
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        Accessible.role: Accessible.Button
        Accessible.name: label
        Accessible.checked: active
        background: Rectangle {
            radius: 16
            color: segment.active ? AppTheme.components.segmentThumb : "transparent"
            Behavior on color { ColorAnimation { duration: 150 } }
        }
        contentItem: Row {
            id: segmentRow
            spacing: 5
            leftPadding: 12
            Text { text: segment.glyph; font.pixelSize: 12; anchors.verticalCenter: parent.verticalCenter }
            Text {
                width: Math.min(implicitWidth, 120)
                text: segment.label
                elide: Text.ElideRight
                font.family: AppTheme.fontFamilies[0]
                font.pixelSize: 13
                font.weight: segment.active ? Font.DemiBold : Font.Normal
                color: segment.active ? AppTheme.colors.textPrimary : AppTheme.colors.textSupporting
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                visible: segment.arrow
                text: "\u25BE"
                font.pixelSize: 11
                color: AppTheme.colors.textSupporting
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    implicitWidth: picker && picker.keepOriginalLocked ? lockedPill.width : track.width
    implicitHeight: 40

    Rectangle {
        id: lockedPill
        objectName: "keepOriginalPill"
        visible: toggle.picker && toggle.picker.keepOriginalLocked
        width: lockedRow.implicitWidth + 28
        height: 36
        anchors.centerIn: parent
        radius: 18
        opacity: 0.5
        color: AppTheme.components.segmentTrack
        Accessible.role: Accessible.StaticText
        Accessible.name: L10n.text("Keep original", "မူရင်းအတိုင်း")
        Row {
            id: lockedRow
            anchors.centerIn: parent
            spacing: 6
            Text { text: "\u{1F310}"; font.pixelSize: 13; anchors.verticalCenter: parent.verticalCenter }
            Text {
                text: L10n.text("Keep original", "မူရင်းအတိုင်း")
                font.family: AppTheme.fontFamilies[0]
                font.pixelSize: 13
                color: AppTheme.colors.textPrimary
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    Rectangle {
        id: track
        objectName: "outputToggle"
        visible: !lockedPill.visible
        anchors.centerIn: parent
        width: original.width + translate.width + 8
        height: 40
        radius: 20
        color: AppTheme.components.segmentTrack

        Row {
            anchors.centerIn: parent
            spacing: 0
            Segment {
                id: original
                objectName: "keepOriginalSegment"
                active: toggle.picker && toggle.picker.originalActive
                glyph: "\u{1F310}"
                label: L10n.text("Keep original", "မူရင်းအတိုင်း")
                onClicked: toggle.picker.tapKeepOriginal()
            }
            Segment {
                id: translate
                objectName: "translateSegment"
                active: toggle.picker && !toggle.picker.originalActive
                glyph: active ? "" : "\u21C4"
                label: toggle.picker ? toggle.picker.translateLabel : ""
                arrow: active
                onClicked: {
                    if (toggle.picker.tapTranslate())
                        toggle.pickLanguage()
                }
            }
        }
    }
}
