#include "features/who_spoke/qml/who_spoke_install.h"

#include "domain/who_spoke/speaker_naming.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

namespace corvella {

namespace {

// The view's entry point, made in the context's engine so the module is imported there.
const QByteArray kConfirmLauncher = QByteArrayLiteral(R"(
import QtQuick
import Corvella.WhoSpoke
SpeakerConfirmLauncher {}
)");

// Naming as the who-spoke views answer it: the confirm sheet. Whether who spoke shows and the name
// suggestions keep their defaults.
class SheetSpeakerNaming : public SpeakerNaming
{
public:
    using SpeakerNaming::SpeakerNaming;

    void confirm(QPointer<QQuickItem> context, Note note, QString label, QString suggested) override
    {
        QQmlEngine *engine = context ? qmlEngine(context.data()) : nullptr;
        if (!engine)
            return;
        QQmlComponent component(engine);
        component.setData(kConfirmLauncher, QUrl(QStringLiteral("qrc:/qt/qml/Corvella/WhoSpoke/confirm_launcher.qml")));
        // Lives as long as the sheet it opens: it goes with the context.
        QObject *launcher = component.create(qmlContext(context.data()));
        if (!launcher) {
            logLine(QStringLiteral("WhoSpoke"), QStringLiteral("confirm sheet: ") + component.errorString());
            return;
        }
        launcher->setParent(context.data());
        QMetaObject::invokeMethod(launcher, "show", Q_ARG(QVariant, QVariant::fromValue<QObject *>(context.data())),
                                  Q_ARG(QVariant, QVariant::fromValue(note)), Q_ARG(QVariant, label),
                                  Q_ARG(QVariant, suggested));
    }
};

} // namespace

void installWhoSpoke(ProviderScope &scope)
{
    scope.overrideWith(speakerNamingProvider, [](ProviderScope &) -> std::unique_ptr<SpeakerNaming> {
        return std::make_unique<SheetSpeakerNaming>();
    });
}

} // namespace corvella
