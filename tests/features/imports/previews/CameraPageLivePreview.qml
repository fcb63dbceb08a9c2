import QtQuick
import Corvella.CameraCapture

// The camera page over a stand-in camera, in its "live" state.
CameraPage {
    Component.onCompleted: CameraPageSamples.show(model, "live")
}
