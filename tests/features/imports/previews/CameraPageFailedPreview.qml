import QtQuick
import Corvella.CameraCapture

// The camera page over a stand-in camera, in its "failed" state.
CameraPage {
    Component.onCompleted: CameraPageSamples.show(model, "failed")
}
