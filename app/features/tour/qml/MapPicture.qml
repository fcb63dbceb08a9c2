import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.Tour

// The map story: the note of the other stories as a still mind map, its three branches and their leaves.
// Every node is centred on its point, and the points hang from the card's centre line.
Item {
    id: picture

    readonly property bool dark: AppTheme.dark
    readonly property var branches: [
        { label: L10n.text("To-do", "လုပ်ရန်", "tour"),
          leaves: [L10n.text("20 boxes", "20 ဘူး"), L10n.text("Call · Fri", "ဖုန်း · သောကြာ")] },
        { label: L10n.text("Suppliers", "ပေးသွင်းသူများ"),
          leaves: ["Mya Trading", L10n.text("4,500 Ks", "4,500 ကျပ်")] },
        { label: L10n.text("Prices", "ဈေးနှုန်းများ"),
          leaves: [L10n.text("New list", "စာရင်းသစ်"), L10n.text("From Monday", "တနင်္လာနေ့မှစ")] }
    ]

    width: parent ? parent.width : 0
    height: 300

    ShadowedCard {
        anchors.fill: parent
        radius: 18
        color: TourLook.cardFill(picture.dark)
        shadowColor: TourLook.glowRing()
        shadowOffset: 8
        shadowBlur: 24
    }
    Rectangle {
        anchors.fill: parent
        radius: 18
        color: "transparent"
        border.width: 1
        border.color: TourLook.accentBorder(picture.dark)
    }

    Row {
        x: 12
        y: 10
        spacing: 4
        TourGlyph {
            glyph: "account-tree"
            size: 13
            color: TourLook.mutedText(picture.dark)
            anchors.verticalCenter: parent.verticalCenter
        }
        PictureText {
            text: L10n.text("Mind map", "အတွေးမြေပုံ", "tour")
            color: TourLook.mutedText(picture.dark)
            font.pixelSize: 11
            font.bold: true
            wrapMode: Text.NoWrap
        }
    }

    BranchPainter {
        anchors.fill: parent
        colours: [TourLook.branchText(0, picture.dark), TourLook.branchText(1, picture.dark),
                  TourLook.branchText(2, picture.dark)]
    }

    Repeater {
        model: picture.branches
        Item {
            id: branch
            required property var modelData
            required property int index
            anchors.fill: parent

            Repeater {
                model: branch.modelData.leaves
                Rectangle {
                    required property string modelData
                    required property int index
                    readonly property point at: TourLook.mapLeaf(picture.width, branch.index, index)
                    x: at.x - width / 2
                    y: at.y - height / 2
                    width: leaf.implicitWidth + 14
                    height: leaf.implicitHeight + 6
                    radius: 8
                    color: TourLook.cardFill(picture.dark)
                    border.width: 1
                    border.color: TourLook.cardBorder(picture.dark)
                    PictureText {
                        id: leaf
                        anchors.centerIn: parent
                        text: parent.modelData
                        font.pixelSize: 11
                        wrapMode: Text.NoWrap
                    }
                }
            }
            Rectangle {
                readonly property point at: TourLook.mapBranch(picture.width, branch.index)
                x: at.x - width / 2
                y: at.y - height / 2
                width: label.implicitWidth + 18
                height: label.implicitHeight + 8
                radius: height / 2
                color: TourLook.branchFill(branch.index, picture.dark)
                border.width: 1.5
                border.color: TourLook.branchText(branch.index, picture.dark)
                PictureText {
                    id: label
                    anchors.centerIn: parent
                    text: branch.modelData.label
                    color: TourLook.branchText(branch.index, picture.dark)
                    font.pixelSize: 12
                    font.weight: Font.ExtraBold
                    wrapMode: Text.NoWrap
                }
            }
        }
    }

    Item {
        readonly property point at: TourLook.mapCentre(picture.width)
        x: at.x - width / 2
        y: at.y - height / 2
        width: centre.implicitWidth + 24
        height: centre.implicitHeight + 14
        Rectangle {
            anchors.centerIn: parent
            width: parent.width + 12
            height: parent.height + 12
            radius: height / 2
            color: TourLook.glowRing()
        }
        ShadowedCard {
            anchors.fill: parent
            radius: height / 2
            color: TourLook.tealBottom()
            shadowColor: TourLook.glowShadow()
            shadowOffset: 10
            shadowBlur: 24
        }
        PictureText {
            id: centre
            anchors.centerIn: parent
            text: L10n.text("Tea shop — restock", "လက်ဖက်ဆိုင် — ကုန်ပြန်ဖြည့်")
            color: "white"
            font.pixelSize: 14
            font.weight: Font.ExtraBold
            wrapMode: Text.NoWrap
        }
    }
}
