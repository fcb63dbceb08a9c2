#pragma once

#include "domain/profile/state/profile_photo_picker.h"

#include <QPointer>

class QQmlEngine;

namespace corvella {

// The profile photo's picture through the desktop's file dialog, made by the app's engine.
class DesktopPhotoPicker : public ProfilePhotoPicker
{
    Q_OBJECT
public:
    explicit DesktopPhotoPicker(QQmlEngine *engine, QObject *parent = nullptr);

    QCoro::Task<std::optional<QString>> pick() override;

private:
    QPointer<QQmlEngine> m_engine;
};

} // namespace corvella
