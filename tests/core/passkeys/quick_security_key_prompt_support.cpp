#include "core/passkeys/qml/security_key_prompt_state.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QQmlEngine>

// Test support for the security key prompt: a prompt state the QML test drives as the authenticator would
// (asking for a touch or the PIN, closing), with what reached the authenticator back (Cancel during the
// touch, the PINs answered).
namespace {

class SecurityKeyPromptSupport : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *state READ state CONSTANT)
    Q_PROPERTY(int touchCancels READ touchCancels NOTIFY changed)
    Q_PROPERTY(QStringList answers READ answers NOTIFY changed)

public:
    QObject *state() { return &m_state; }
    int touchCancels() const { return m_touchCancels; }
    QStringList answers() const { return m_answers; }

    Q_INVOKABLE void reset()
    {
        m_state.close();
        m_touchCancels = 0;
        m_answers.clear();
        emit changed();
    }

    Q_INVOKABLE void askTouch()
    {
        m_state.showTouch([this] {
            ++m_touchCancels;
            emit changed();
        });
    }

    Q_INVOKABLE void askPin(bool wrongPin, int retriesLeft)
    {
        corvella::SecurityKeyPrompt::PinProblem problem{wrongPin, retriesLeft >= 0 ? std::optional<int>(retriesLeft) : std::nullopt};
        [](SecurityKeyPromptSupport *self, corvella::SecurityKeyPrompt::PinProblem problem) -> QCoro::Task<> {
            auto asking = self->m_state.askPin(problem);
            const std::optional<QString> pin = co_await std::move(asking);
            self->m_answers.append(pin.value_or(QStringLiteral("(cancelled)")));
            emit self->changed();
        }(this, problem);
    }

    Q_INVOKABLE void close() { m_state.close(); }

Q_SIGNALS:
    void changed();

private:
    corvella::SecurityKeyPromptState m_state;
    int m_touchCancels = 0;
    QStringList m_answers;
};

void installSecurityKeyPromptSupport()
{
    auto *support = new SecurityKeyPromptSupport;
    support->setParent(QCoreApplication::instance());
    qmlRegisterSingletonInstance("PasskeysTest", 1, 0, "SecurityKeyPromptSupport", support);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installSecurityKeyPromptSupport)

#include "quick_security_key_prompt_support.moc"
