#pragma once

#include "features/settings/qml/retention_prompts.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

namespace corvella {

// Where the shell's retention prompt is drawn: placing it makes it the prompt's host.
class RetentionPromptLink : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit RetentionPromptLink(QQuickItem *parent = nullptr);

    Q_INVOKABLE void answer();

signals:
    void promptWanted();

protected:
    void componentComplete() override;

private:
    QPointer<RetentionPrompts> m_prompts;
};

} // namespace corvella
