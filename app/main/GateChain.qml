import QtQuick
import Corvella.AppListeners
import Corvella.AppLock
import Corvella.AppUpdate
import Corvella.Mac
import Corvella.NoteSync
import Corvella.RecordingStrip
import Corvella.SignOut

// Wraps every routed page, outermost first. An outer layer covers everything inside it. The outermost is the
// window's own: the host's title bar, whether the window is seen, and the Edit menu's commands.
MacWindowInsets {
    id: chain
    objectName: "MacWindowInsets"
    default property alias page: pageHolder.data

    AppUpdateGate {
        objectName: "AppUpdateGate"
        AppLockGate {
            objectName: "AppLockGate"
            AnalyticsIdentityListener {
                objectName: "AnalyticsIdentityListener"
                SessionExpiredListener {
                    objectName: "SessionExpiredListener"
                    SessionKeepingListener {
                        objectName: "SessionKeepingListener"
                        RecordingStripHost {
                            objectName: "RecordingStripHost"
                            SharedAudioListener {
                                objectName: "SharedAudioListener"
                                BackgroundUploadListener {
                                    objectName: "BackgroundUploadListener"
                                    NoteSyncListener {
                                        objectName: "NoteSyncListener"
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
    }
}
