import QtQuick
import QtTest
import QtQuick.Window
import Corvella.NetworkImages

// A network picture a view shows: an address it may not fetch, or one that does not answer, shows the failed
// look instead of loading.
Item {
    width: 400
    height: 300

    NetworkImage {
        id: picture
        width: 200
        height: 120
    }

    TestCase {
        name: "NetworkImage"
        when: windowShown

        function failedLook() { return findChild(picture, "networkImageFailed") }

        function test_refusedAddressesShowTheFailedLook_data() {
            return [
                { tag: "file", source: "file:///etc/hosts" },
                { tag: "qrc", source: "qrc:/qt/qml/Corvella/NetworkImages/icons/broken-image.svg" },
                { tag: "data", source: "data:image/svg+xml;utf8,<svg xmlns='http://www.w3.org/2000/svg'/>" },
                { tag: "plain http", source: "http://images.example/p.png" },
            ]
        }
        function test_refusedAddressesShowTheFailedLook(data) {
            picture.source = data.source
            compare(findChild(picture, "networkImage").source.toString(), "")
            verify(picture.failed)
            verify(failedLook().visible)
        }

        function test_anUnreachableAddressFails() {
            picture.source = "http://127.0.0.1:9/none.png"
            tryVerify(() => picture.failed, 10000)
            verify(failedLook().visible)
        }

        function test_decodedAtTheShownSize() {
            picture.source = "https://images.example/p.png"
            const image = findChild(picture, "networkImage")
            compare(image.sourceSize.width, Math.ceil(200 * Screen.devicePixelRatio))
            compare(image.sourceSize.height, Math.ceil(120 * Screen.devicePixelRatio))
        }
    }
}
