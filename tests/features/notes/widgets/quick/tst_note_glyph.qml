import QtQuick
import QtTest
import Corvella.Notes

Item {
    id: root
    width: 200
    height: 200

    Component {
        id: glyphComponent
        NoteGlyph {
            color: "red"
        }
    }

    TestCase {
        name: "NoteGlyph"
        when: windowShown

        // A glyph is drawn at twice its size and fitted into its own: the fill it starts with is the one its icon
        // keeps, and the picture shows at the glyph's size.
        function test_drawnOnceFitted_data() {
            return [
                { tag: "14", size: 14 },
                { tag: "18", size: 18 },
                { tag: "22", size: 22 },
            ]
        }
        function test_drawnOnceFitted(data) {
            const glyph = createTemporaryObject(glyphComponent, root, { size: data.size, name: "microphone" })
            const icon = glyph.children[0]
            tryCompare(icon, "status", Image.Ready)
            compare(icon.fillMode, Image.PreserveAspectFit)
            compare(icon.paintedWidth, data.size)
            verify(icon.visible)
        }
    }
}
