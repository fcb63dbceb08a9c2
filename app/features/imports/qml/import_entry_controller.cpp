/*
 * Turns the import decisions into plain maps and lists that QML can read, and carries out the taps
 * that follow. Steps from the configuration or from one source, and rows for a given list of
 * sources, go through stepMap, so a source looks the same wherever it is offered. Panel and route
 * actions go out through the provider scope, which is held weakly: once it is gone they do nothing
 * and the entry decision uses the default configuration. Photo capture goes through one hook
 * shared by the whole process.
 */
#include "features/imports/qml/import_entry_controller.h"

#include "core/app_listeners/upload_services.h"
#include "core/l10n/app_localizations.h"
#include "core/router/app_router.h"
#include "core/services/app_config_service.h"
#include "features/imports/import_entry.h"
#include "logging/log.h"
#include "providers/provider_scope.h"
#include "router/router.h"

namespace corvella {

namespace {

// Being a function-local static, the hook is constructed on first use, so installing it does not
// depend on the order in which other globals are initialized.
ImportEntryController::CaptureImage &captureHook()
{
    static ImportEntryController::CaptureImage hook;
    return hook;
}

QString iconFor(ImportSource source)
{
    switch (source) {
    case ImportSource::audio: return QStringLiteral("\u2248");
    case ImportSource::youtube: return QStringLiteral("\u25B6");
    case ImportSource::document: return QStringLiteral("\u2630");
    }
    // Reached only by a value outside the cases above; such a row gets an empty icon.
    return {};
}

// The map carries its three keys whatever the step is: rows is an empty list for a step without
// sources, and a kind missing from the table gives an empty string.
QVariantMap stepMap(const ImportEntryStep &step)
{
    static const QHash<ImportEntryStep::Kind, QString> kinds = {
        {ImportEntryStep::Kind::nothing, QStringLiteral("nothing")},
        {ImportEntryStep::Kind::audioImport, QStringLiteral("audio")},
        {ImportEntryStep::Kind::route, QStringLiteral("route")},
        {ImportEntryStep::Kind::chooser, QStringLiteral("chooser")},
    };
    QVariantList rows;
    for (ImportSource source : step.sources) {
        rows << QVariantMap{{QStringLiteral("source"), importSourceName(source)},
                            {QStringLiteral("title"), importSourceTitle(source)},
                            {QStringLiteral("subtitle"), importSourceSubtitle(source)},
                            {QStringLiteral("icon"), iconFor(source)}};
    }
    return {{QStringLiteral("kind"), kinds.value(step.kind)},
            {QStringLiteral("route"), step.route},
            {QStringLiteral("rows"), rows}};
}

} // namespace

// Replaces the hook for all controllers; passing an empty function takes it away again, and
// captureImage then goes back to logging.
void ImportEntryController::setCaptureImageForNote(CaptureImage capture)
{
    captureHook() = std::move(capture);
}

ImportEntryController::ImportEntryController(ProviderScope *scope, QObject *parent)
    : QObject(parent)
    , m_scope(scope)
{
}

ImportEntryController *ImportEntryController::create(QQmlEngine *engine, QJSEngine *)
{
    return new ImportEntryController(ProviderScope::ofEngine(engine));
}

QVariantMap ImportEntryController::entryStep() const
{
    // Read anew on each call and not kept, so a changed configuration takes effect the next time
    // the entry is asked.
    const AppConfig config = m_scope ? m_scope->read(appConfigServiceProvider).current() : AppConfig::defaults();
    return stepMap(importEntryStep(enabledImportSources(config)));
}

QVariantMap ImportEntryController::sourceStep(const QString &source) const
{
    for (ImportSource candidate : {ImportSource::audio, ImportSource::youtube, ImportSource::document}) {
        if (importSourceName(candidate) == source)
            return stepMap(importSourceStep(candidate));
    }
    // A name that matches no source gets the step's default-constructed value instead of an error.
    return stepMap(ImportEntryStep{});
}

QVariantList ImportEntryController::sourceRows(const QStringList &sources) const
{
    // The chooser kind only fills the struct: stepMap is used for its rows, and the rest of the
    // map is dropped. Unknown names are skipped and repeated ones are kept, so "document",
    // "other", "audio" give two rows, document first.
    ImportEntryStep step{ImportEntryStep::Kind::chooser, {}, {}};
    for (const QString &name : sources) {
        for (ImportSource candidate : {ImportSource::audio, ImportSource::youtube, ImportSource::document}) {
            if (importSourceName(candidate) == name)
                step.sources << candidate;
        }
    }
    return stepMap(step).value(QStringLiteral("rows")).toList();
}

QVariantList ImportEntryController::quickNoteRows() const
{
    const auto row = [](const QString &action, const QString &title, const QString &subtitle, const QString &icon) {
        return QVariantMap{{QStringLiteral("action"), action},
                           {QStringLiteral("title"), title},
                           {QStringLiteral("subtitle"), subtitle},
                           {QStringLiteral("icon"), icon}};
    };
    // The action values are fixed identifiers that the view compares or passes on; only titles and
    // subtitles go through l10nText.
    return {row(QStringLiteral("text"), l10nText(QStringLiteral("Text"), QStringLiteral("စာသား")),
                l10nText(QStringLiteral("Type or paste from clipboard"), QStringLiteral("ရိုက်ထည့် ဒါမှမဟုတ် ကူးထည့်ပါ")),
                QStringLiteral("T")),
            row(QStringLiteral("camera"), l10nText(QStringLiteral("Camera"), QStringLiteral("ကင်မရာ")),
                l10nText(QStringLiteral("Take a photo of text"), QStringLiteral("စာသားကို ဓာတ်ပုံရိုက်ပါ")),
                QStringLiteral("\u25C9")),
            row(QStringLiteral("gallery"), l10nText(QStringLiteral("Gallery"), QStringLiteral("ပုံပြခန်း")),
                l10nText(QStringLiteral("Pick an existing image"), QStringLiteral("ရှိပြီးသားပုံ ရွေးပါ")),
                QStringLiteral("\u25A3"))};
}

void ImportEntryController::openAudioImport()
{
    // This only raises the trigger; nothing in this class lowers it again.
    if (m_scope)
        m_scope->read(openImportTriggerProvider).set(true);
}

void ImportEntryController::pushRoute(const QString &location)
{
    if (m_scope)
        m_scope->read(appRouterProvider).router().push(location);
}

void ImportEntryController::captureImage(QObject *rootNavigator, const QString &source)
{
    if (captureHook())
        captureHook()(rootNavigator, source);
    else
        logLine(QStringLiteral("capture:pick"), QStringLiteral("photo capture is not available yet"));
}

} // namespace corvella
