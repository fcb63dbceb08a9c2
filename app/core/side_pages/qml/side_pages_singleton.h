/*
 * Declares the QML singleton through which views read and open side pages. It keeps no page state
 * of its own: each getter asks SidePages at the moment of reading, and the change signals tell
 * bindings when to read again.
 */
#pragma once

#include "core/side_pages/side_nav_layout.h"
#include "core/side_pages/side_pages.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace corvella {

// A forward declaration is enough, as the inline code here never calls into it; animate() does,
// and is defined in the source file.
class MotionPreference;

// The open side pages for views, with whether pages may animate.
class SidePagesSingleton : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SidePages)
    QML_SINGLETON
    Q_PROPERTY(QVariantList open READ open NOTIFY openChanged)
    Q_PROPERTY(QString topPlace READ topPlace NOTIFY openChanged)
    Q_PROPERTY(bool topFoldsNav READ topFoldsNav NOTIFY openChanged)
    // False while the user asked for reduced motion: pages come and go without fade or slide.
    Q_PROPERTY(bool animate READ animate NOTIFY animateChanged)
public:
    SidePagesSingleton(SidePages *pages, MotionPreference *motion, QObject *parent = nullptr);
    static SidePagesSingleton *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    QVariantList open() const { return m_pages ? m_pages->openPages() : QVariantList(); }
    // "none" is the answer when the pages object no longer exists.
    QString topPlace() const { return m_pages ? m_pages->topPlace() : QStringLiteral("none"); }
    bool topFoldsNav() const { return m_pages && m_pages->topFoldsNav(); }
    bool animate() const;

    Q_INVOKABLE bool closeAll();
    Q_INVOKABLE void closeGroup(const QString &group);
    Q_INVOKABLE void openInPane(const QString &location, const QString &group, const QVariant &extra = {});
    Q_INVOKABLE void openSettingsPage(const QString &location, double windowWidth);
    Q_INVOKABLE void openChat(const QString &location, double windowWidth, const QVariant &extra = {});
    // The corvella:: qualifier is needed: the bare name would find this method first and call
    // itself without end.
    Q_INVOKABLE bool chatTwoPane(double windowWidth) const { return corvella::chatTwoPane(windowWidth); }

signals:
    // Notifies for open, topPlace and topFoldsNav together.
    void openChanged();
    void animateChanged();

private:
    // These pointers turn null when their objects are destroyed, which the methods test for.
    QPointer<SidePages> m_pages;
    QPointer<MotionPreference> m_motion;
};

} // namespace corvella
