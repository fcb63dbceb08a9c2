#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace corvella {

// What signing out asks of the rest of the app, in the order the flow asks it.
class SignOutChecks
{
public:
    virtual ~SignOutChecks() = default;

    virtual std::optional<QString> userId() const = 0;
    // The notes whose recordings exist only on this computer. May throw: the flow then stops.
    virtual QCoro::Task<QStringList> unsentRecordings(QString userId) = 0;
    // Starts the upload of every unsent recording without waiting for it.
    virtual void sendAllUnsent(QString userId) = 0;
    // Outbox rows plus text notes waiting as files. May throw: the flow then stops.
    virtual QCoro::Task<int> unsyncedNotes(QString userId) = 0;
    // Deletes this computer's copies of the user's work and ends the session. Throws when the server could
    // not be told.
    virtual QCoro::Task<> signOut() = 0;
};

enum class SignOutQuestion { confirm, recordings, notes };

// The dialogs of the flow; an answer of false is a refusal (cancel or dismissal).
class SignOutQuestions
{
public:
    virtual ~SignOutQuestions() = default;
    virtual QCoro::Task<bool> ask(SignOutQuestion question, int count) = 0;
};

// How one run ended.
enum class SignOutOutcome { refused, uploading, stopped, pageClosed, signedOut, failed };

// The account page's sign-out: confirm; warn about recordings only on this computer ("Upload first" starts
// their upload and keeps the user signed in); warn about unsynced notes; sign out. After every wait it checks
// that the page (this object) is still there before it asks or changes anything. Never throws.
class SignOutFlow : public QObject
{
    Q_OBJECT
public:
    // The checks are shared with a run that goes on after the page closed; the questions outlive the flow.
    SignOutFlow(std::shared_ptr<SignOutChecks> checks, SignOutQuestions &questions, QObject *parent = nullptr);

    bool signingOut() const { return m_signingOut; }
    // Ignored (stopped) while a sign-out runs.
    QCoro::Task<SignOutOutcome> run();

signals:
    void signingOutChanged();
    // The sign-out itself failed; the session on this computer is gone all the same.
    void failed(const QString &message);

private:
    friend QCoro::Task<SignOutOutcome> runSignOutFlow(QPointer<SignOutFlow> flow);
    void setSigningOut(bool on);

    std::shared_ptr<SignOutChecks> m_checks;
    SignOutQuestions &m_questions;
    bool m_signingOut = false;
};

} // namespace corvella
