import QtQuick
import Corvella.Widgets
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.Network

// The full-area view shown when a screen's data cannot be loaded: blocked network, offline or an error,
// with a Retry button. When the network comes back online the retry action runs once by itself.
Item {
    id: root

    property bool offline: false
    property string featureName: ""
    property var retryAction: null
    readonly property alias model: model

    implicitWidth: 320
    implicitHeight: column.implicitHeight

    function retry() {
        if (typeof retryAction === "function")
            retryAction()
    }

    StatusViewModel {
        id: model
        offline: root.offline
        featureName: root.featureName
        onRetryRequested: root.retry()
        // A transient failure on show: network triage looks at the network again (throttled).
        onRecheckRequested: NetworkState.reportFailure()
    }

    Column {
        id: column
        anchors.centerIn: parent
        width: Math.min(300, root.width)

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64
            height: 64
            radius: 32
            color: Qt.rgba(model.caseColor.r, model.caseColor.g, model.caseColor.b, 0.10)
            Text {
                anchors.centerIn: parent
                // Stand-in marks until the app's icon set arrives: lock for blocked, cloud for offline.
                text: model.viewCase === StatusViewModel.Blocked ? "\u{1F512}"
                      : model.viewCase === StatusViewModel.Offline ? "\u2601" : "!"
                color: model.caseColor
                font.pixelSize: 30
                font.bold: true
            }
        }
        Item { width: 1; height: 14 }
        Text {
            width: parent.width
            text: model.title
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.family: AppTheme.titleSmall.font.family
            font.pixelSize: AppTheme.titleSmall.font.pixelSize
            font.weight: Font.Bold
            color: AppTheme.colors.onSurface
            Accessible.role: Accessible.Heading
        }
        Item { width: 1; height: 5 }
        Text {
            width: parent.width
            text: model.message
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            lineHeight: 1.45
            font.family: AppTheme.bodySmall.font.family
            font.pixelSize: AppTheme.bodySmall.font.pixelSize
            color: Qt.rgba(AppTheme.colors.onSurface.r, AppTheme.colors.onSurface.g, AppTheme.colors.onSurface.b, 0.6)
        }
        Item { width: 1; height: 18 }
        T.Button {
            id: retryButton
            objectName: "retryButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: model.retryLabel
            leftPadding: 28
            rightPadding: 28
            topPadding: 10
            bottomPadding: 10
            implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
            implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
            focusPolicy: Qt.StrongFocus
            Accessible.name: text
            onClicked: root.retry()
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            background: Rectangle {
                radius: 12
                color: AppTheme.colors.primary
                opacity: retryButton.down ? 0.85 : 1
                border.width: retryButton.visualFocus ? 2 : 0
                border.color: AppTheme.colors.onSurface
            }
            contentItem: Text {
                text: retryButton.text
                color: AppTheme.colors.onPrimary
                font.family: AppTheme.labelLarge.font.family
                font.pixelSize: AppTheme.labelLarge.font.pixelSize
                font.weight: Font.Bold
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }
}
