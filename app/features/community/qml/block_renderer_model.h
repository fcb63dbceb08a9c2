#pragma once

#include <QColor>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariantList>

namespace corvella {

class ProviderScope;

// Behind `BlockRenderer`: the kept blocks of one body with what their views show. The blocks are filtered
// again only when the body's value changes, never on a relayout; their texts are built again when the
// language or the link colour changes. Taps hand links and actions to the app's content links.
class BlockRendererModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariant body READ body WRITE setBody NOTIFY bodyChanged)
    Q_PROPERTY(QColor linkColor READ linkColor WRITE setLinkColor NOTIFY linkColorChanged)
    Q_PROPERTY(QVariantList blocks READ blocks NOTIFY blocksChanged)
    Q_PROPERTY(int filterRuns READ filterRuns NOTIFY blocksChanged)
public:
    explicit BlockRendererModel(QObject *parent = nullptr);

    QVariant body() const { return m_body.toVariant(); }
    void setBody(const QVariant &body);
    QColor linkColor() const { return m_linkColor; }
    void setLinkColor(const QColor &color);
    QVariantList blocks() const { return m_blocks; }
    // How often the body was filtered: once per new body value.
    int filterRuns() const { return m_filterRuns; }

    // A link run's target, or a button's link, opened the way content links open.
    Q_INVOKABLE void openLink(QObject *context, const QString &href);
    // A call-to-action button: its action when it has one that is not "none", else its link.
    Q_INVOKABLE void runAction(QObject *context, const QString &action, const QString &param, const QString &href);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void bodyChanged();
    void linkColorChanged();
    void blocksChanged();

private:
    void rebuild();
    ProviderScope *scope();

    QJsonValue m_body;
    QList<QJsonObject> m_kept;
    QColor m_linkColor;
    QVariantList m_blocks;
    int m_filterRuns = 0;
    QPointer<ProviderScope> m_scope;
};

} // namespace corvella
