#pragma once

#include "providers/provider_scope.h"

#include <QObject>

namespace corvella {

// Whether the user asked the system for reduced motion. Qt reports no such setting on every platform, so the
// environment variable CORVELLA_REDUCE_MOTION ("1", "true", "yes" or "on") stands in for it; views that
// animate read this one place and hold still while it is on.
class MotionPreference : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool reduced READ reduced WRITE setReduced NOTIFY reducedChanged)
public:
    explicit MotionPreference(bool reduced, QObject *parent = nullptr);

    // The platform's value as far as this machine can tell.
    static bool platformReducesMotion();

    bool reduced() const { return m_reduced; }
    void setReduced(bool reduced);

signals:
    void reducedChanged();

private:
    bool m_reduced;
};

extern const Provider<MotionPreference> motionPreferenceProvider;

} // namespace corvella
