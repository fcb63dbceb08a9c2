import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Auth

// The mind-map sample: a centre node and three branches whose lines grow out from the centre.
Rectangle {
    id: root

    property real s: 1
    property var frame
    property var sample: ({})

    readonly property var points: [Qt.point(0.22, 0.24), Qt.point(0.78, 0.24), Qt.point(0.72, 0.82)]
    readonly property point centre: Qt.point(0.5, 0.52)
    readonly property real nodeLineHeight: L10n.languageLineHeight(LineSpacing.IllustrationSample) - 0.1

    implicitHeight: 210 * s
    radius: 16 * s
    color: AppTheme.components.cardColor
    border.width: 1
    border.color: AppTheme.components.illustrationNoteBorder

    Canvas {
        id: lines
        anchors.fill: parent
        property real grown: root.frame.mapLines
        onGrownChanged: requestPaint()
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.strokeStyle = AppTheme.colors.primary
            ctx.lineWidth = 2 * root.s
            const cx = root.centre.x * width
            const cy = root.centre.y * height
            for (const p of root.points) {
                const px = p.x * width
                const py = p.y * height
                ctx.beginPath()
                ctx.moveTo(cx, cy)
                ctx.lineTo(cx + (px - cx) * grown, cy + (py - cy) * grown)
                ctx.stroke()
            }
        }
    }

    Row {
        x: 12 * root.s
        y: 10 * root.s
        spacing: 5 * root.s
        WelcomeIcon {
            width: 13 * root.s
            height: 13 * root.s
            anchors.verticalCenter: parent.verticalCenter
            name: "tree"
            color: AppTheme.colors.primary
        }
        ProofText {
            anchors.verticalCenter: parent.verticalCenter
            scaleFactor: root.s
            size: 11.5
            weight: Font.DemiBold
            color: AppTheme.colors.textSecondary
            text: root.sample.mapLabel || ""
        }
    }

    Repeater {
        model: 4
        Rectangle {
            required property int index
            readonly property bool isCentre: index === 0
            readonly property point at: isCentre ? root.centre : root.points[index - 1]
            objectName: isCentre ? "mapCentre" : "mapBranch" + index
            width: 0.36 * root.width
            height: 44 * root.s
            x: at.x * root.width - width / 2
            y: at.y * root.height - height / 2
            radius: 12 * root.s
            color: isCentre ? AppTheme.colors.primary : AppTheme.components.cardColor
            border.width: isCentre ? 0 : 1.2
            border.color: AppTheme.colors.primary
            scale: isCentre ? root.frame.centreScale : root.frame.branches[index - 1]

            ProofText {
                anchors.fill: parent
                anchors.margins: 4 * root.s
                scaleFactor: root.s
                size: parent.isCentre ? 12.5 : 11
                weight: parent.isCentre ? Font.ExtraBold : Font.Medium
                color: parent.isCentre ? "white" : AppTheme.colors.textPrimary
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                lineFactor: root.nodeLineHeight
                text: parent.isCentre ? (root.sample.mapCentre || "")
                                      : ((root.sample.mapBranches || [])[parent.index - 1] || "")
            }
        }
    }
}
