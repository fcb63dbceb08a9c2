#pragma once

#include "core/providers/scope_attached_object.h"
#include "features/splash/splash_controller.h"

#include <QObject>
#include <QQmlEngine>

#include <memory>

namespace corvella {

// The splash screen's side in C++: starts the splash when the view is complete, stops it when the view goes.
class SplashViewModel : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool slow READ slow NOTIFY slowChanged)

public:
    explicit SplashViewModel(QObject *parent = nullptr);
    ~SplashViewModel() override;

    bool slow() const { return m_controller && m_controller->slow(); }

signals:
    void slowChanged();

protected:
    void attachTo(ProviderScope &scope) override;

private:
    std::unique_ptr<SplashTimers> m_timers;
    SplashController *m_controller = nullptr;
};

} // namespace corvella
