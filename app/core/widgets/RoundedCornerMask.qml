import QtQuick

// A layer effect that shows its item only inside round corners of `cornerRadius`.
ShaderEffect {
    property var source
    property real cornerRadius: 0
    property size size: Qt.size(width, height)

    // Resolved here: a bare path would be taken relative to the file that uses the mask.
    fragmentShader: Qt.resolvedUrl("shaders/rounded_corner_mask.frag.qsb")
}
