/*
 * Declares the state behind the prompt's body, whose saving and failed flags share the changed
 * signal. The page calls keepForever to save and dismissed when the prompt goes, and closes itself
 * on closeRequested.
 */
#pragma once

#include "features/settings/qml/retention_services.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>

#include <memory>

namespace corvella {

// "Keep your recordings?": "Keep forever" writes -1 and closes the prompt; a failure shows the error line.
class RetentionPromptBodyState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)

public:
    explicit RetentionPromptBodyState(QObject *parent = nullptr);

    // Has to be called before componentComplete to take the place of the app's services.
    void setServices(std::shared_ptr<RetentionServices> services) { m_services = std::move(services); }
    void classBegin() override {}
    void componentComplete() override;

    bool saving() const { return m_saving; }
    bool failed() const { return m_failed; }

    Q_INVOKABLE void keepForever();
    Q_INVOKABLE void dismissed() { m_shown = false; }

signals:
    void changed();
    void closeRequested();

private:
    friend QCoro::Task<> runKeepForever(QPointer<RetentionPromptBodyState> body);

    std::shared_ptr<RetentionServices> m_services;
    bool m_saving = false;
    bool m_failed = false;
    // Goes false in dismissed and is not set again, so a body serves a single showing.
    bool m_shown = true;
};

} // namespace corvella
