/*
 * Gives QML tests control of the code screen and the e-mail sheet. install() points a provider
 * scope at temporary preferences and at recorders for code operations and navigation; the
 * recorders write into lists here and signal each change. Tests can also plant a pending code or
 * make later operations fail. Since one object serves the whole run, clear() is what separates one
 * case from the next.
 */
#include "backend_client/backend_errors.h"
#include "core/providers/platform_providers.h"
#include "features/auth/auth_navigation.h"
#include "features/auth/email_code_auth.h"
#include "features/auth/pending_code_store.h"
#include "preferences/preferences.h"
#include "providers/provider_scope.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QTemporaryDir>

// Test support for the code screen and the e-mail sheet: the e-mail code operations, preferences and
// navigation are replaced by recorders that the QML tests read.
namespace {

class OtpTestSupport : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList sent READ sent NOTIFY changed)
    Q_PROPERTY(QStringList checked READ checked NOTIFY changed)
    Q_PROPERTY(QStringList moves READ moves NOTIFY changed)

public:
    QStringList sent() const { return m_sent; }
    QStringList checked() const { return m_checked; }
    QStringList moves() const { return m_moves; }

    // Call before the screen under test is created.
    Q_INVOKABLE void install(QObject *anyQmlObject)
    {
        corvella::ProviderScope *scope = corvella::ProviderScope::of(anyQmlObject);
        if (!scope)
            return;
        // Assigning a new folder removes the one from an earlier install, so each install starts
        // with an empty preferences file.
        m_dir = std::make_unique<QTemporaryDir>();
        const QString file = m_dir->filePath(QStringLiteral("prefs.ini"));
        // The path is captured by value because the factory can run after install() has returned.
        scope->overrideWith(corvella::preferencesProvider, [file](corvella::ProviderScope &) {
            return std::make_unique<corvella::Preferences>(file);
        });
        // Reading through the scope gives the same preferences that the screen under test uses, so
        // entries planted here are visible to it. The pointer is borrowed. Until install()
        // succeeds it is null, and the methods below then skip their storage work.
        m_preferences = &scope->read(corvella::preferencesProvider);
        scope->overrideWith(corvella::emailCodeAuthProvider, [this](corvella::ProviderScope &) -> std::unique_ptr<corvella::EmailCodeAuth> {
            return std::make_unique<Auth>(this);
        });
        scope->overrideWith(corvella::authNavigationProvider, [this](corvella::ProviderScope &) -> std::unique_ptr<corvella::AuthNavigation> {
            return std::make_unique<Navigation>(this);
        });
    }

    // Resets the failures as well as the lists, so a refusal set by one test does not reach the
    // next. The pending code is erased from the preferences too, otherwise a later screen could
    // pick it up.
    Q_INVOKABLE void clear()
    {
        m_sent.clear();
        m_checked.clear();
        m_moves.clear();
        m_verifyFailure = {};
        m_sendFailure = {};
        if (m_preferences)
            corvella::PendingCodeStore(*m_preferences).clear();
        emit changed();
    }

    Q_INVOKABLE void storePending(const QString &email, int secondsAgo)
    {
        // The age is subtracted from the real current time: 599 stores a code as sent 599 seconds
        // ago, and a negative value would put it in the future.
        if (m_preferences)
            corvella::PendingCodeStore(*m_preferences).save(email, QDateTime::currentDateTime().addSecs(-secondsAgo));
    }
    Q_INVOKABLE bool hasPending() const
    {
        // Looks only for the stored key and not at its age, so an outdated entry still counts as
        // pending.
        return m_preferences && m_preferences->contains(corvella::PendingCodeStore::emailKey);
    }

    // The next checks are refused by the auth service with this status and error code.
    Q_INVOKABLE void refuseCodes(const QString &status, const QString &code)
    {
        // The exception is kept and thrown again for each later check, until clear() or another
        // call here replaces it. Sends are not affected.
        m_verifyFailure = std::make_exception_ptr(corvella::AuthError(QStringLiteral("refused"), status, code));
    }
    Q_INVOKABLE void refuseSends(const QString &status, const QString &code)
    {
        m_sendFailure = std::make_exception_ptr(corvella::AuthError(QStringLiteral("refused"), status, code));
    }

signals:
    void changed();

private:
    class Auth : public corvella::EmailCodeAuth
    {
    public:
        explicit Auth(OtpTestSupport *support) : m_support(support) {}
        QCoro::Task<void> sendCode(QString email) override
        {
            // Recorded before the failure is thrown, so a refused send still shows up in the list.
            m_support->m_sent.append(email);
            emit m_support->changed();
            if (m_support->m_sendFailure)
                std::rethrow_exception(m_support->m_sendFailure);
            // Because of this co_return the function is a coroutine: the exception above is stored
            // in the task and reaches the caller when it awaits, not at the call itself.
            co_return;
        }
        QCoro::Task<void> verifyCode(QString email, QString code) override
        {
            m_support->m_checked.append(email + QLatin1Char(':') + code);
            emit m_support->changed();
            if (m_support->m_verifyFailure)
                std::rethrow_exception(m_support->m_verifyFailure);
            co_return;
        }

    private:
        OtpTestSupport *m_support;
    };

    class Navigation : public corvella::AuthNavigation
    {
    public:
        explicit Navigation(OtpTestSupport *support) : m_support(support) {}
        void push(const QString &location, const QVariant &extra) override
        {
            record(QStringLiteral("push ") + location + QLatin1Char(' ') + extra.toString());
        }
        void go(const QString &location) override { record(QStringLiteral("go ") + location); }
        void pop() override { record(QStringLiteral("pop")); }

    private:
        void record(const QString &move)
        {
            m_support->m_moves.append(move);
            emit m_support->changed();
        }
        OtpTestSupport *m_support;
    };

    std::unique_ptr<QTemporaryDir> m_dir;
    corvella::Preferences *m_preferences = nullptr;
    QStringList m_sent;
    QStringList m_checked;
    QStringList m_moves;
    std::exception_ptr m_verifyFailure;
    std::exception_ptr m_sendFailure;
};

void installOtpSupport()
{
    // Owned by the application, so that its temporary folder goes when the test ends.
    auto *support = new OtpTestSupport;
    support->setParent(QCoreApplication::instance());
    qmlRegisterSingletonInstance("AuthTest", 1, 0, "OtpTestSupport", support);
}

} // namespace

// Runs while the application object is being constructed, when its instance is already available
// as a parent and no QML has been loaded yet.
Q_COREAPP_STARTUP_FUNCTION(installOtpSupport)

#include "quick_otp_support.moc"
