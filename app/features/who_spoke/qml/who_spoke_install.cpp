#include "features/who_spoke/qml/who_spoke_install.h"

#include "core/session/session_providers.h"
#include "core/state/signed_in_user_tracker.h"
#include "domain/who_spoke/people_editor.h"
#include "domain/who_spoke/speaker_name_suggestions.h"
#include "domain/who_spoke/speaker_naming.h"
#include "features/who_spoke/qml/people_editor_layout.h"
#include "backend_client/backend_client.h"
#include "core/errors/error_helpers.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

namespace corvella {

namespace {

const QString kInstallTag = QStringLiteral("WhoSpoke");

// Makes one of the module's launchers in the context's engine, so that the module is imported there. It lives
// as long as the sheet it opens: it goes with the context.
QObject *makeLauncher(QQuickItem *context, const char *type)
{
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!engine)
        return nullptr;
    QQmlComponent component(engine);
    component.setData(QByteArrayLiteral("import QtQuick\nimport Corvella.WhoSpoke\n") + type + QByteArrayLiteral(" {}\n"),
                      QUrl(QStringLiteral("qrc:/qt/qml/Corvella/WhoSpoke/launcher.qml")));
    QObject *launcher = component.create(qmlContext(context));
    if (!launcher) {
        logLine(kInstallTag, QStringLiteral("launcher: ") + component.errorString());
        return nullptr;
    }
    launcher->setParent(context);
    return launcher;
}

// Naming as the who-spoke views answer it: the confirm sheet, whether who spoke is shown to the signed-in
// user (asked of the backend for each user; not shown when it cannot say), and the backend's name suggestions,
// asked once per note.
class SheetSpeakerNaming : public SpeakerNaming
{
public:
    explicit SheetSpeakerNaming(ProviderScope &scope)
        : m_scope(&scope)
        , m_client(&scope.read(supabaseClientProvider))
    {
        m_user = new SignedInUserTracker(scope.read(currentUserProvider), [this](const std::optional<QString> &) { ask(); }, this);
        ask();
    }

    std::optional<bool> whoSpokeVisible() const override { return m_visible; }

    void maybeSuggestNames(Note note) override
    {
        if (m_scope)
            m_scope->read(speakerNameSuggestionsProvider).maybeSuggestNames(note);
    }

    void confirm(QPointer<QQuickItem> context, Note note, QString label, QString suggested) override
    {
        QObject *launcher = makeLauncher(context, "SpeakerConfirmLauncher");
        if (!launcher)
            return;
        QMetaObject::invokeMethod(launcher, "show", Q_ARG(QVariant, QVariant::fromValue<QObject *>(context.data())),
                                  Q_ARG(QVariant, QVariant::fromValue(note)), Q_ARG(QVariant, label),
                                  Q_ARG(QVariant, suggested));
    }

private:
    void ask()
    {
        m_visible.reset();
        emit whoSpokeVisibleChanged();
        if (!m_user->signedInUser()) {
            m_visible = false;
            emit whoSpokeVisibleChanged();
            return;
        }
        QCoro::connect(askBackend(++m_asking), this, [] { });
    }

    QCoro::Task<> askBackend(int asking)
    {
        QPointer<SheetSpeakerNaming> self(this);
        bool visible = false;
        try {
            auto calling = m_client->rpc(QStringLiteral("who_spoke_visible"), {}).execute();
            const PostgrestResponse reply = co_await std::move(calling);
            visible = reply.data.toBool(false);
        } catch (...) {
            logLine(kInstallTag, QStringLiteral("who spoke stays hidden: ") + safeErrorText(std::current_exception()));
        }
        // A newer user's answer wins over an older one's.
        if (!self || asking != m_asking)
            co_return;
        m_visible = visible;
        emit whoSpokeVisibleChanged();
    }

    QPointer<ProviderScope> m_scope;
    QPointer<BackendClient> m_client;
    SignedInUserTracker *m_user = nullptr;
    std::optional<bool> m_visible;
    int m_asking = 0;
};

// The people editor as a bottom sheet, laid out by the part that fills its layout.
class SheetPeopleEditor : public PeopleEditor
{
public:
    explicit SheetPeopleEditor(ProviderScope &scope)
        : m_scope(&scope)
    { }

    void show(QPointer<QQuickItem> context, Note note, bool voicesFirst) override
    {
        QObject *launcher = makeLauncher(context, "PeopleEditorLauncher");
        if (!launcher || !m_scope)
            return;
        const QString layout = m_scope->read(peopleEditorLayoutProvider).component();
        QMetaObject::invokeMethod(launcher, "show", Q_ARG(QVariant, QVariant::fromValue<QObject *>(context.data())),
                                  Q_ARG(QVariant, QVariant::fromValue(note)), Q_ARG(QVariant, voicesFirst),
                                  Q_ARG(QVariant, QUrl(layout)));
    }

private:
    QPointer<ProviderScope> m_scope;
};

} // namespace

QString whoSpokeTileAddress()
{
    return QStringLiteral("qrc:/qt/qml/Corvella/WhoSpoke/WhoSpokeTile.qml");
}

void installWhoSpoke(ProviderScope &scope)
{
    scope.overrideWith(speakerNamingProvider, [](ProviderScope &scope) -> std::unique_ptr<SpeakerNaming> {
        return std::make_unique<SheetSpeakerNaming>(scope);
    });
    scope.overrideWith(peopleEditorProvider, [](ProviderScope &scope) -> std::unique_ptr<PeopleEditor> {
        return std::make_unique<SheetPeopleEditor>(scope);
    });
}

} // namespace corvella
