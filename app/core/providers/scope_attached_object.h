#pragma once

#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>

namespace corvella {

// A QML-facing object that reads its providers once the view has completed it, from the scope attached to the
// engine that created it. A view rendered without a scope (a preview, a test of the view alone) completes the
// object without reading anything, so that nothing is built for an app that is not there.
class ScopeAttachedObject : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    using QObject::QObject;

    void classBegin() override { }
    // Finds the scope once; attachTo() runs only when there is one.
    void componentComplete() override;

protected:
    // Reads the providers and starts; the scope is the one scope() returns from now on.
    virtual void attachTo(ProviderScope &scope) = 0;
    // The scope found when the view completed this object, or null before that and without one.
    ProviderScope *scope() const { return m_scope; }

private:
    QPointer<ProviderScope> m_scope;
};

} // namespace corvella
