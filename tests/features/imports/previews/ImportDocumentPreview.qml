import QtQuick
import Corvella.ImportDocument

// The document import screen with a handed-over file picked.
ImportDocumentScreen {
    filePath: Qt.resolvedUrl("ImportDocumentPreview.qml").toString().replace("file://", "")
    fileName: "Quarterly report 2026.pdf"
}
