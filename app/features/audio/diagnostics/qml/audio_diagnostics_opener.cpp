/*
 * Opens the diagnostics sheet by creating a small QML launcher in the caller's own engine and
 * calling its show function. installAudioDiagnostics puts this opener behind the provider, so
 * whoever reads the provider from that scope gets it.
 */
#include "features/audio/diagnostics/qml/audio_diagnostics_opener.h"

#include "core/note_audio_sheets/audio_diagnostics_opener.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

namespace corvella {

namespace {

// The view's entry point, made in the context's engine so the module is imported there.
const QByteArray kLauncher = QByteArrayLiteral(R"(
import QtQuick
import Corvella.AudioDiagnostics
AudioDiagnosticsLauncher {}
)");

class SheetOpener : public AudioDiagnosticsOpener
{
public:
    using AudioDiagnosticsOpener::AudioDiagnosticsOpener;

    void show(QPointer<QQuickItem> context, QString noteId) override
    {
        // An item that has gone, or one that belongs to no QML engine, opens nothing.
        QQmlEngine *engine = context ? qmlEngine(context.data()) : nullptr;
        if (!engine)
            return;
        QQmlComponent component(engine);
        // The source is in memory; the URL serves as its base address and appears in error
        // messages.
        component.setData(kLauncher, QUrl(QStringLiteral("qrc:/qt/qml/Corvella/AudioDiagnostics/launcher.qml")));
        // Lives as long as the sheet it opens: it goes with the context.
        QObject *launcher = component.create(qmlContext(context.data()));
        if (!launcher) {
            logLine(QStringLiteral("AudioDiag"), QStringLiteral("sheet: ") + component.errorString());
            return;
        }
        // create leaves the object to its caller, so without this parent nothing would delete the
        // launcher.
        launcher->setParent(context.data());
        // Untyped parameters of a QML function are QVariant, so both arguments are wrapped to
        // match; the call goes by name and must follow the launcher's show.
        QMetaObject::invokeMethod(launcher, "show", Q_ARG(QVariant, QVariant::fromValue<QObject *>(context.data())),
                                  Q_ARG(QVariant, noteId));
    }
};

} // namespace

void installAudioDiagnostics(ProviderScope &scope)
{
    scope.overrideWith(audioDiagnosticsOpenerProvider, [](ProviderScope &) -> std::unique_ptr<AudioDiagnosticsOpener> {
        return std::make_unique<SheetOpener>();
    });
}

} // namespace corvella
