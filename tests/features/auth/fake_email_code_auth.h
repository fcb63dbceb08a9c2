/*
 * Lets tests drive e-mail code sign-in without a backend. Each operation first notes its
 * arguments, then waits on the shared gate if its hold flag is set, and last throws the stored
 * exception or ends normally. Moves between screens are kept as plain strings, in call order, so
 * that a test can compare the whole list.
 */
#pragma once

#include "backend_client/backend_errors.h"
#include "features/auth/auth_navigation.h"
#include "features/auth/email_code_auth.h"

#include <QCoroSignal>
#include <QObject>
#include <QStringList>

#include <exception>

// Holds each operation open until the test lets it end.
class FakeGate : public QObject
{
    Q_OBJECT
signals:
    void opened();
};

// E-mail code operations that record their calls and end as the test says.
class FakeEmailCodeAuth : public corvella::EmailCodeAuth
{
public:
    QCoro::Task<void> sendCode(QString email) override
    {
        sent.append(email);
        // Without the hold nothing is awaited, so the operation has already ended when the call
        // returns to its caller.
        if (holdSend)
            co_await qCoro(&gate, &FakeGate::opened);
        if (sendFailure)
            std::rethrow_exception(sendFailure);
    }
    QCoro::Task<void> verifyCode(QString email, QString code) override
    {
        checked.append(email + QLatin1Char(':') + code);
        if (holdVerify)
            co_await qCoro(&gate, &FakeGate::opened);
        if (verifyFailure)
            std::rethrow_exception(verifyFailure);
    }

    // Shared by both operations: one opened() releases whatever is waiting, and an emission before
    // the wait begins is lost.
    FakeGate gate;
    bool holdSend = false;
    bool holdVerify = false;
    // A null pointer means success. A set one is thrown again on each call until the test resets
    // it.
    std::exception_ptr sendFailure;
    std::exception_ptr verifyFailure;
    QStringList sent;
    QStringList checked;
};

class FakeNavigation : public corvella::AuthNavigation
{
public:
    void push(const QString &location, const QVariant &extra) override
    {
        moves.append(QStringLiteral("push ") + location + QLatin1Char(' ') + extra.toString());
    }
    void go(const QString &location) override { moves.append(QStringLiteral("go ") + location); }
    void pop() override { moves.append(QStringLiteral("pop")); }

    QStringList moves;
};
