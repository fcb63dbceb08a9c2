/*
 * Puts the open side pages and the reduced motion preference before QML as one singleton. create()
 * reads both from the engine's scope, the constructor forwards their change signals, and the
 * methods pass their arguments on to SidePages. Neither object is owned, so each call first checks
 * that its target still exists.
 */
#include "core/side_pages/qml/side_pages_singleton.h"
#include "core/side_pages/qml/side_pages_singletons.h"

#include "core/motion/motion_preference.h"

namespace corvella {

SidePagesSingleton::SidePagesSingleton(SidePages *pages, MotionPreference *motion, QObject *parent)
    : QObject(parent)
    , m_pages(pages)
    , m_motion(motion)
{
    connect(pages, &SidePages::openChanged, this, &SidePagesSingleton::openChanged);
    connect(motion, &MotionPreference::reducedChanged, this, &SidePagesSingleton::animateChanged);
}

SidePagesSingleton *SidePagesSingleton::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    ProviderScope &scope = sidePagesScopeOf(qmlEngine);
    // The engine becomes the parent, so the singleton does not outlive it.
    return new SidePagesSingleton(&scope.read(openSidePagesProvider), &scope.read(motionPreferenceProvider), qmlEngine);
}

bool SidePagesSingleton::animate() const
{
    // Pages animate when the preference object is gone.
    return !m_motion || !m_motion->reduced();
}

bool SidePagesSingleton::closeAll()
{
    // Once the pages object is gone nothing is left to close, which counts as success.
    return !m_pages || m_pages->closeAll();
}

void SidePagesSingleton::closeGroup(const QString &group)
{
    if (m_pages)
        m_pages->closeGroup(group);
}

void SidePagesSingleton::openInPane(const QString &location, const QString &group, const QVariant &extra)
{
    if (m_pages)
        m_pages->openInPane(location, group, extra);
}

void SidePagesSingleton::openSettingsPage(const QString &location, double windowWidth)
{
    if (m_pages)
        m_pages->openSettingsPage(location, windowWidth);
}

void SidePagesSingleton::openChat(const QString &location, double windowWidth, const QVariant &extra)
{
    if (m_pages)
        m_pages->openChat(location, windowWidth, extra);
}

} // namespace corvella
