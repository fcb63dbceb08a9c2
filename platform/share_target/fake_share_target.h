#pragma once

#include "share_target/share_target.h"

#include <QDir>
#include <QStringList>

namespace corvella {

// For tests: the save dialog "chooses" a file of the suggested name in a set folder (none: it is
// dismissed); the clipboard is a list.
class FakeShareTarget : public ShareTarget
{
    Q_OBJECT
public:
    using ShareTarget::ShareTarget;

    QString folder; // where the dialog saves; empty: the user dismisses it
    QStringList suggestedNames;
    QStringList copied;

    QCoro::Task<std::optional<QString>> chooseSavePath(QPointer<QObject>, QString suggestedName) override
    {
        suggestedNames << suggestedName;
        if (folder.isEmpty())
            co_return std::nullopt;
        co_return QDir(folder).filePath(suggestedName);
    }

    void copyToClipboard(const QString &text) override { copied << text; }
};

} // namespace corvella
