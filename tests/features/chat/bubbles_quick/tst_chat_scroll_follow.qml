import QtQuick
import QtTest
import Corvella.Chat

// The thread's scroll follow as a person sees it: the first jump lands at the bottom of a list whose rows
// settle over frames, and scrolling back stops the following until a scroll ends near the bottom.
Item {
    id: root
    width: 400
    height: 300

    ListView {
        id: list
        anchors.fill: parent
        model: 30
        delegate: Rectangle {
            required property int index
            // Rows grow over the first frames after they appear, as wrapped answers do.
            property int frames: 0
            width: list.width
            height: 40 + Math.min(frames, 3) * 10
            color: "transparent"
            FrameAnimation {
                running: parent.frames < 3
                onTriggered: parent.frames += 1
            }
        }
    }

    ChatScrollFollow {
        id: follow
        flickable: list
    }

    TestCase {
        name: "ChatScrollFollow"
        when: windowShown

        function test_initialJumpEndsAtTheBottomOfASettlingList() {
            follow.didInitialJump = false
            list.contentY = 0
            follow.jumpToBottomOnce(true)
            tryVerify(() => follow.jumpAttempts >= 2 && follow.distanceToBottom() < 1, 3000)
            verify(follow.jumpAttempts <= 6)
            // Once done it does not jump again.
            list.contentY = 0
            follow.jumpToBottomOnce(true)
            wait(100)
            compare(list.contentY, 0)
        }

        function test_anEmptyThreadMakesNoJump() {
            follow.didInitialJump = false
            follow.jumpToBottomOnce(false)
            verify(!follow.didInitialJump)
        }

        function test_resumesWithin100px_data() {
            return [ { tag: "99 px above", above: 99, follows: true }, { tag: "100 px above", above: 100, follows: false } ]
        }
        function test_resumesWithin100px(data) {
            follow.followStream = true
            follow.userScrolledTowardStart()
            verify(!follow.followStream)
            list.positionViewAtEnd()
            list.contentY = list.contentY - data.above
            follow.scrollEnded()
            compare(follow.followStream, data.follows)
        }

        function test_aRedrawWhileScrolledAwayDoesNotMove() {
            list.positionViewAtEnd()
            list.contentY = list.contentY - 300
            const away = list.contentY
            follow.userScrolledTowardStart()
            follow.followStreamTick()
            wait(300)
            compare(list.contentY, away)
        }
    }
}
