#pragma once

#include "share_target/share_target.h"
#include "providers/provider.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <optional>
#include <stdexcept>

namespace corvella {

// The desktop's: the toolkit's file dialog made by the asking view's QML engine, and the system clipboard.
class DesktopShareTarget : public ShareTarget
{
    Q_OBJECT
public:
    using ShareTarget::ShareTarget;
    QCoro::Task<std::optional<QString>> chooseSavePath(QPointer<QObject> context, QString suggestedName) override;
    void copyToClipboard(const QString &text) override;
};

} // namespace corvella
