/*
 * Creates one QML engine on first request and hands out that same engine afterwards.
 */
#include "host/platform/floating_views_engine.h"

#include <QQmlEngine>

namespace corvella {

FloatingViewsEngine::FloatingViewsEngine() = default;

// Defined here because deleting the engine needs its complete type, which the header only
// forward-declares.
FloatingViewsEngine::~FloatingViewsEngine() = default;

QQmlEngine &FloatingViewsEngine::engine()
{
    if (!m_engine) {
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }
    return *m_engine;
}

} // namespace corvella
