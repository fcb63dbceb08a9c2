import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.NetworkImages

// The full-screen media viewers side by side: the image viewer on the second of three pictures with its
// caption (the pictures cannot load here, so each shows the broken-image mark), and the video player with
// its title on an address it may not open, showing the failed mark.
Rectangle {
    id: preview
    color: AppTheme.colors.pageBackground

    Row {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12

        Item {
            id: lightboxFrame
            width: (parent.width - 12) / 2
            height: parent.height
            Rectangle { anchors.fill: parent; color: MediaViewerLook.barrier }
            Component.onCompleted: {
                const view = MediaLightbox.show(lightboxFrame, ["https://127.0.0.1:1/1.png", "https://127.0.0.1:1/2.png",
                                                                "https://127.0.0.1:1/3.png"], {
                    initialIndex: 1,
                    captions: [null, L10n.text("The whiteboard after the planning meeting",
                                               "အစည်းအဝေးပြီးနောက် ကျောက်သင်ပုန်း")]
                })
                view.parent = lightboxFrame
                view.width = Qt.binding(() => lightboxFrame.width)
                view.height = Qt.binding(() => lightboxFrame.height)
                view.modal = false
                view.dim = false
            }
        }

        NetworkVideoPlayerScreen {
            width: (parent.width - 12) / 2
            height: parent.height
            url: "file:///clip.mp4"
            title: L10n.text("How the summaries work", "အနှစ်ချုပ်တွေ ဘယ်လို အလုပ်လုပ်လဲ")
        }
    }
}
