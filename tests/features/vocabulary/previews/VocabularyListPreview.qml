import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Vocabulary
import "fixture_terms.js" as Fixture

// The vocabulary list's views in the screen's order, from fixture terms. With many terms the list is shown
// from its end, where the footer is.
Rectangle {
    id: page

    property int count: 12
    property bool offline: false
    property bool loading: false
    property string typed: ""
    property string error: ""
    readonly property var terms: Fixture.terms(page.count)
    readonly property bool locked: page.offline || VocabularyRowRules.isFull(page.count)

    color: AppTheme.colors.pageBackground

    function noop() {}

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: column.implicitHeight + 40
        contentY: page.count > 12 ? Math.max(0, contentHeight - height) : 0

        ColumnLayout {
            id: column
            x: Math.max(16, (page.width - 720) / 2)
            y: 20
            width: Math.min(page.width - 32, 720)
            spacing: 12

            SkeletonList { Layout.fillWidth: true; visible: page.loading }
            Text {
                visible: !page.loading
                Layout.fillWidth: true
                text: L10n.text("Names and terms Corvella should get right.", "Corvella က မှန်မှန်ကန်ကန် သိရမယ့် နာမည်နဲ့ ဝေါဟာရတွေပါ။")
                wrapMode: Text.Wrap
                font: AppTheme.font(14)
                color: AppTheme.colors.textSecondary
            }
            OfflineNote { Layout.fillWidth: true; visible: !page.loading && page.offline }
            AddRow {
                Layout.fillWidth: true
                visible: !page.loading
                rowEnabled: !page.locked
                text: page.typed
                errorText: page.error !== "" ? page.error
                         : VocabularyRowRules.isFull(page.count)
                           ? L10n.text("Vocabulary is full. Remove a word before adding another.",
                                       "ဝေါဟာရ ပြည့်နေပါပြီ။ နောက်တစ်လုံး မထည့်ခင် တစ်လုံး ဖယ်ရှားပါ။") : ""
            }
            Empty { Layout.fillWidth: true; visible: !page.loading && page.count === 0 }
            Repeater {
                model: page.loading ? [] : page.terms
                TermRow {
                    required property var modelData
                    Layout.fillWidth: true
                    term: modelData.term
                    variants: modelData.variants
                    source: modelData.source
                    editAction: page.offline ? null : page.noop
                    removeAction: page.offline ? null : page.noop
                }
            }
            CapFooter { Layout.fillWidth: true; visible: !page.loading && page.count > 0; count: page.count }
        }
    }
}
