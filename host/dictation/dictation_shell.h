#pragma once

#include <QString>
#include <QVariant>

namespace corvella {

// What dictation needs of the shell: the channel to the app and the app's texts.
class DictationShell
{
public:
    virtual ~DictationShell() = default;
    // Without waiting; dropped while the app has not attached.
    virtual void send(const QString &method, const QVariant &argument) = 0;
    // The app's label for the key, else the English default.
    virtual QString text(const QString &key, const QString &english) const = 0;
};

} // namespace corvella
