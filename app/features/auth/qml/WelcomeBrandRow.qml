import QtQuick
import Corvella.Theme

// The app icon and name. Every measure follows the icon's edge, `size`.
Row {
    id: root

    property real size: 28

    spacing: 0.32 * size

    Image {
        width: root.size
        height: root.size
        anchors.verticalCenter: parent.verticalCenter
        source: "qrc:/qt/qml/Corvella/Widgets/images/app_icon.svg"
        sourceSize: Qt.size(root.size * 2, root.size * 2)
        fillMode: Image.PreserveAspectFit
    }
    Text {
        objectName: "brandName"
        anchors.verticalCenter: parent.verticalCenter
        text: "Corvella"
        textFormat: Text.PlainText
        color: AppTheme.components.brandName
        font.family: AppTheme.fontFamilies[0]
        font.pixelSize: Math.round(0.62 * root.size)
        font.weight: Font.ExtraBold
        font.letterSpacing: -0.2
        maximumLineCount: 1
        elide: Text.ElideRight
    }
}
