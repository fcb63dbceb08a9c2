/*
 * Overrides the passkey authenticator provider with one that owns both the security key
 * authenticator and the state of its prompt. The authenticator drives that state, and a small
 * helper listens to it and builds the QML prompt over the main window when the phase first leaves
 * "closed". If the prompt cannot be shown, the helper cancels through the same state.
 */
#include "main/security_key_passkeys_install.h"

#include "core/config/env.h"
#include "core/passkeys/passkey_authenticators.h"
#include "core/passkeys/qml/security_key_prompt_state.h"
#include "logging/log.h"
#include "main/main_window_content.h"
#include "passkeys/module_security_keys.h"
#include "passkeys/security_key_passkey_authenticator.h"
#include "providers/provider_scope.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

namespace corvella {

namespace {

const QString kPromptUrl = QStringLiteral("qrc:/qt/qml/Corvella/Passkeys/SecurityKeyPrompt.qml");

// Shows the prompt's view in the main window the first time the prompt opens; the view follows the state from
// then on.
class SecurityKeyPromptView : public QObject
{
public:
    // Parented to the state, so it is deleted with it and m_state can be a plain pointer.
    SecurityKeyPromptView(QQmlEngine *engine, SecurityKeyPromptState *state)
        : QObject(state)
        , m_engine(engine)
        , m_state(state)
    {
        connect(state, &SecurityKeyPromptState::changed, this, &SecurityKeyPromptView::showWhenOpen);
    }

private:
    void showWhenOpen()
    {
        // The state signals every change; once a view exists, later ones need nothing here.
        if (m_view || m_state->phase() == QLatin1String("closed"))
            return;
        QQuickItem *context = mainWindowContentOf(m_engine.data());
        if (!context) {
            // With no window to ask in, the key cannot be given its PIN or cancelled: better not to start.
            logLine(QStringLiteral("Passkey"), QStringLiteral("no window for the security key prompt"));
            m_state->cancel();
            return;
        }
        QQmlComponent component(m_engine, QUrl(kPromptUrl));
        // Creation is split in two so that the state is set before completeCreate, and the view's
        // bindings never run without it.
        QObject *view = component.beginCreate(qmlContext(context) ? qmlContext(context) : m_engine->rootContext());
        if (!view) {
            logLine(QStringLiteral("Passkey"), QStringLiteral("the security key prompt did not load: ") + component.errorString());
            m_state->cancel();
            return;
        }
        // The view belongs to the window's content and goes with it. m_view then becomes null, and
        // the next change in an open phase builds a new view.
        view->setParent(context);
        component.setInitialProperties(view, {{QStringLiteral("state"), QVariant::fromValue<QObject *>(m_state)}});
        component.completeCreate();
        m_view = view;
    }

    QPointer<QQmlEngine> m_engine;
    SecurityKeyPromptState *m_state;
    QPointer<QObject> m_view;
};

// The authenticator with its prompt: both live as long as the provider's answer.
class PromptedSecurityKeyAuthenticator final : public PasskeyAuthenticator
{
public:
    // The authenticator is given a reference to the prompt state, so m_prompt must stay declared
    // before m_authenticator: it is built first and destroyed last.
    explicit PromptedSecurityKeyAuthenticator(QQmlEngine *engine)
        : m_prompt(std::make_unique<SecurityKeyPromptState>())
        , m_authenticator(QUrl(Env::webBaseUrl()), std::make_shared<ModuleSecurityKeys>(), *m_prompt)
    {
        // Not a leak: the state owns this object through its QObject parent.
        new SecurityKeyPromptView(engine, m_prompt.get());
    }

    QCoro::Task<QJsonObject> createCredential(QJsonObject options) override
    {
        return m_authenticator.createCredential(std::move(options));
    }

private:
    std::unique_ptr<SecurityKeyPromptState> m_prompt;
    SecurityKeyPasskeyAuthenticator m_authenticator;
};

} // namespace

void installSecurityKeyPasskeys(ProviderScope &scope, QQmlEngine &engine)
{
    QPointer<QQmlEngine> guarded(&engine);
    scope.overrideWith(passkeyAuthenticatorProvider, [guarded](ProviderScope &) -> std::unique_ptr<PasskeyAuthenticator> {
        return std::make_unique<PromptedSecurityKeyAuthenticator>(guarded.data());
    });
}

} // namespace corvella
