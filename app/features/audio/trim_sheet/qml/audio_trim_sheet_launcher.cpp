/*
 * Opens the trim sheet from C++ by creating a small QML launcher in the context's engine and
 * waiting for the promise that its show method returns. The route by note id first reads the local
 * audio entry, probes the file when the length is missing, and passes the gathered inputs on to
 * the general route. The installed opener lets the note page start this without waiting for it.
 * Scope and context can vanish during a wait, so they are checked again before further use.
 */
#include "features/audio/trim_sheet/qml/audio_trim_sheet_launcher.h"

#include "core/providers/platform_providers.h"
#include "core/widgets/js_promise.h"
#include "core/note_audio_sheets/audio_trim_sheet_opener.h"
#include "domain/audio/store/local_audio_providers.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("AudioTrim");

// The view's entry point, made in the context's engine so the module is imported there.
const QByteArray kLauncher = QByteArrayLiteral(R"(
import QtQuick
import Corvella.AudioTrimSheet
AudioTrimSheetLauncher {}
)");

// The parameters are taken by value because the coroutine outlives the call that starts it.
// Failures end in the log here, since open drops the task and could not receive them.
QCoro::Task<> openForPage(QPointer<ProviderScope> scope, QPointer<QQuickItem> context, QString noteId, bool hasText,
                          std::function<void()> beforeShowing)
{
    if (!scope)
        co_return;
    try {
        auto showing = showAudioTrimSheetForNote(*scope, std::move(context), std::move(noteId), hasText,
                                                 std::move(beforeShowing));
        co_await std::move(showing);
    } catch (...) {
        logLine(kTag, QStringLiteral("sheet: ") + currentExceptionText());
    }
}

// The sheet for the note page's audio edit.
class TrimSheetOpener final : public AudioTrimSheetOpener
{
public:
    explicit TrimSheetOpener(ProviderScope &scope)
        : m_scope(&scope)
    {
    }

    void open(QPointer<QQuickItem> context, QString noteId, bool hasText, std::function<void()> beforeShowing) override
    {
        openForPage(m_scope, std::move(context), std::move(noteId), hasText, std::move(beforeShowing));
    }

private:
    QPointer<ProviderScope> m_scope;
};

} // namespace

QCoro::Task<> showAudioTrimSheet(ProviderScope &scope, QPointer<QQuickItem> context, AudioTrimSheetInputs inputs,
                                 std::function<void()> beforeShowing)
{
    // Runs ahead of the engine check, so it is called even when no sheet can then be shown.
    if (beforeShowing)
        beforeShowing();
    QQmlEngine *engine = context ? qmlEngine(context.data()) : nullptr;
    if (!engine)
        co_return;
    QQmlComponent component(engine);
    // The source comes from kLauncher; the URL serves as its base address and names it in error
    // messages.
    component.setData(kLauncher, QUrl(QStringLiteral("qrc:/qt/qml/Corvella/AudioTrimSheet/launcher.qml")));
    std::unique_ptr<QObject> launcher(component.create(qmlContext(context.data())));
    if (!launcher) {
        logLine(kTag, QStringLiteral("sheet: ") + component.errorString());
        co_return;
    }
    // newQObject would otherwise give the engine ownership of an object without a parent, and the
    // garbage collector could delete what the unique_ptr also deletes.
    QJSEngine::setObjectOwnership(launcher.get(), QJSEngine::CppOwnership);
    QJSValue self = engine->newQObject(launcher.get());
    QJSValue values = engine->newObject();
    values.setProperty(QStringLiteral("noteId"), inputs.noteId);
    values.setProperty(QStringLiteral("filePath"), inputs.filePath);
    values.setProperty(QStringLiteral("durationSeconds"), inputs.durationSeconds);
    // Undefined marks a missing bound, because 0 is a valid start. The cast to double fits
    // JavaScript numbers, which hold whole milliseconds exactly up to 2^53.
    values.setProperty(QStringLiteral("savedStartMs"),
                       inputs.savedStartMs ? QJSValue(double(*inputs.savedStartMs)) : QJSValue(QJSValue::UndefinedValue));
    values.setProperty(QStringLiteral("savedEndMs"),
                       inputs.savedEndMs ? QJSValue(double(*inputs.savedEndMs)) : QJSValue(QJSValue::UndefinedValue));
    values.setProperty(QStringLiteral("hasText"), inputs.hasText);
    const QJSValue promise =
        self.property(QStringLiteral("show")).callWithInstance(self, {engine->toScriptValue(context.data()), values});
    auto closing = awaitJsPromise(context.data(), promise);
    // The launcher lives in this coroutine's frame, so waiting here keeps it alive until the
    // promise settles.
    co_await std::move(closing);
}

QCoro::Task<> showAudioTrimSheetForNote(ProviderScope &scope, QPointer<QQuickItem> context, QString noteId,
                                        bool hasText, std::function<void()> beforeShowing)
{
    // The reference cannot tell whether the scope still exists after a wait; the guard can.
    QPointer<ProviderScope> guard(&scope);
    auto reading = scope.read(localAudioStoreProvider).get(noteId);
    const std::optional<LocalAudioEntry> entry = co_await std::move(reading);
    if (!guard || !context)
        co_return;
    if (!entry) {
        logLine(kTag, QStringLiteral("no recording on this device to trim"));
        co_return;
    }
    AudioTrimSheetInputs inputs;
    inputs.noteId = noteId;
    inputs.filePath = entry->filePath;
    inputs.durationSeconds = entry->durationSeconds;
    if (inputs.durationSeconds <= 0) {
        // An entry saved without its length: the file knows it.
        auto probing = scope.read(ffmpegRunnerProvider).probe(entry->filePath);
        const std::optional<QJsonObject> probe = co_await std::move(probing);
        if (!guard || !context)
            co_return;
        // A failed probe or one without a length leaves 0, and the sheet opens all the same.
        inputs.durationSeconds = probe ? FfmpegRunner::durationSeconds(*probe).value_or(0) : 0;
    }
    inputs.savedStartMs = entry->trimStartMs;
    inputs.savedEndMs = entry->trimEndMs;
    inputs.hasText = hasText;
    auto showing = showAudioTrimSheet(scope, std::move(context), std::move(inputs), std::move(beforeShowing));
    co_await std::move(showing);
}

void installAudioTrimSheet(ProviderScope &scope)
{
    // Only the factory is registered here; the opener is made with the scope handed to it and
    // holds that scope weakly.
    scope.overrideWith(audioTrimSheetOpenerProvider, [](ProviderScope &owner) -> std::unique_ptr<AudioTrimSheetOpener> {
        return std::make_unique<TrimSheetOpener>(owner);
    });
}

} // namespace corvella
