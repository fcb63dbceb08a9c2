#pragma once

// What the primary actions of the sheets that follow a correction share: while one runs the sheet is busy;
// a failure leaves the sheet open for another try.

#include "core/providers/scope_attached_object.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <qcoro/qcorotask.h>

#include <functional>

namespace corvella {

class CorrectionSheetController : public ScopeAttachedObject
{
    Q_OBJECT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    using ScopeAttachedObject::ScopeAttachedObject;
    void attach(ProviderScope *scope) { if (!m_scope) m_scope = scope; }
    bool busy() const { return m_busy; }

signals:
    void busyChanged();
    // The action is done: the sheet closes and shows the message.
    void succeeded(const QString &message);
    void failed(const QString &message);

protected:
    // Runs the action unless one runs already; success and failure come as signals.
    QCoro::Task<> run(std::function<QCoro::Task<>(ProviderScope &)> action, QString successMessage);
    void attachTo(ProviderScope &scope) override { attach(&scope); }
    QPointer<ProviderScope> m_scope;

private:
    bool m_busy = false;
};

} // namespace corvella
