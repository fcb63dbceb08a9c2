import QtQuick
import Corvella.L10n
import Corvella.Tour

// The picture of one story (0 record ... 4 map): where the feature lives, then a miniature of what it does.
// It takes the width it is given and its natural height; it takes no input and is read by no screen reader.
Item {
    id: picture

    property int story: 0
    readonly property var places: [
        L10n.text("Home · the mic button", "ပင်မ · မိုက်ခလုတ်"),
        "Home · Quick Actions",
        L10n.text("Ask AI tab", "Ask AI တက်ဘ်"),
        L10n.text("Home · Translate", "ပင်မ · ဘာသာပြန်"),
        L10n.text("A note's Summary · Map", "မှတ်စုရဲ့ အနှစ်ချုပ် · မြေပုံ")
    ]

    implicitHeight: drawing.y + drawing.height
    Accessible.ignored: true

    WhereChip {
        id: where
        text: picture.places[picture.story] || ""
    }
    Loader {
        id: drawing
        y: where.height + 8
        width: picture.width
        sourceComponent: [record, add, ask, translate, map][picture.story] || null
    }

    Component { id: record; RecordPicture {} }
    Component { id: add; AddPicture {} }
    Component { id: ask; AskPicture {} }
    Component { id: translate; TranslatePicture {} }
    Component { id: map; MapPicture {} }
}
