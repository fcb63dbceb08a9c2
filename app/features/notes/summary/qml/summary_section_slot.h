#pragma once

#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>

namespace corvella {

// The component address of one slot of the summary view, kept in step with what parts place there.
class SummarySectionSlot : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString slot MEMBER m_slot NOTIFY changed)
    Q_PROPERTY(QString address READ address NOTIFY changed)

public:
    using QObject::QObject;

    void classBegin() override { }
    void componentComplete() override;

    QString address() const;

signals:
    void changed();

private:
    QPointer<ProviderScope> m_scope;
    QString m_slot;
};

} // namespace corvella
