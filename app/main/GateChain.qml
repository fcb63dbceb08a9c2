import QtQuick
import Corvella.SignOut

// Wraps every routed page, outermost first. An outer layer covers everything inside it.
GateLayer {
    id: chain
    objectName: "MacWindowInsets"
    default property alias page: pageHolder.data

    GateLayer {
        objectName: "AppUpdateGate"
        GateLayer {
            objectName: "AppLockGate"
            GateLayer {
                objectName: "AnalyticsIdentityListener"
                SessionExpiredListener {
                    objectName: "SessionExpiredListener"
                    GateLayer {
                        objectName: "RecordingStripHost"
                        GateLayer {
                            objectName: "SharedAudioListener"
                            GateLayer {
                                objectName: "BackgroundUploadListener"
                                Item {
                                    id: pageHolder
                                    objectName: "RoutedPage"
                                    anchors.fill: parent
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
