import QtQuick
import Corvella.CameraCapture

// The camera page over a stand-in camera, in its "pictureFailed" state.
CameraPage {
    Component.onCompleted: CameraPageSamples.show(model, "pictureFailed")
}
