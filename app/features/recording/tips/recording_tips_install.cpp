#include "features/recording/tips/recording_tips_install.h"

#include "core/note_audio_sheets/recording_tips_opener.h"
#include "core/widgets/view_entry.h"
#include "providers/provider_scope.h"

#include <QQuickWindow>

namespace corvella {

namespace {

class TipsSheetOpener final : public RecordingTipsOpener
{
public:
    void show(QPointer<QQuickItem> context) override
    {
        // Over the window rather than the page that asked: the sheet, with its microphone check, is not torn
        // down with the page's items if the page goes first.
        QQuickItem *over = context && context->window() ? context->window()->contentItem() : context.data();
        callViewEntry(over, QStringLiteral("Corvella.RecordingTips"), QStringLiteral("RecordingTips"),
                      QStringLiteral("showRecordingTipsSheet"), {QJSValue(QJSValue::NullValue)},
                      QStringLiteral("recordingTips"));
    }
};

} // namespace

void installRecordingTips(ProviderScope &scope)
{
    scope.overrideWith(recordingTipsOpenerProvider, [](ProviderScope &) -> std::unique_ptr<RecordingTipsOpener> {
        return std::make_unique<TipsSheetOpener>();
    });
}

} // namespace corvella
