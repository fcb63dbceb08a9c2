#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>

namespace corvella {

class ProviderScope;

// The Create Custom tab: the user's custom styles as cards, the style in use marked.
class StyleCustomTabState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // "loading", "failed", "empty" or "list".
    Q_PROPERTY(QString phase READ phase NOTIFY listChanged)
    Q_PROPERTY(bool errorTransient READ errorTransient NOTIFY listChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY listChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY listChanged)

public:
    explicit StyleCustomTabState(QObject *parent = nullptr);
    ~StyleCustomTabState() override;

    void setScope(ProviderScope *scope);
    void classBegin() override {}
    void componentComplete() override;

    QString phase() const;
    bool errorTransient() const;
    QString errorText() const;
    QVariantList rows() const;

    Q_INVOKABLE void retry();

signals:
    void listChanged();

private:
    QPointer<ProviderScope> m_scope;
    bool m_started = false;
};

} // namespace corvella
