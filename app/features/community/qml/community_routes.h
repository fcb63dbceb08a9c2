#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>

namespace corvella {

class Router;

// How the community's pages move: a page opened on top, and word when the page that opened it is on top again
// (so that a list reads again after a thread or the new-post form closed); back, and going to another page.
class CommunityRoutes : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY canGoBackChanged)
public:
    explicit CommunityRoutes(QObject *parent = nullptr);

    bool canGoBack() const;
    Q_INVOKABLE void open(const QString &location);
    Q_INVOKABLE void back();
    Q_INVOKABLE void go(const QString &location);
    // This page gives its place to another: going back from it returns to where this one was opened from.
    Q_INVOKABLE void replaceWith(const QString &location);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void returned();
    void canGoBackChanged();

private:
    QPointer<Router> m_router;
    QString m_openedFrom;
};

} // namespace corvella
