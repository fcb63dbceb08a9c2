#pragma once

#include <QString>
#include <QVariant>

namespace corvella {

// What dictation needs of the shell: the channel to the app.
class DictationShell
{
public:
    virtual ~DictationShell() = default;
    // Without waiting; dropped while the app has not attached.
    virtual void send(const QString &method, const QVariant &argument) = 0;
};

} // namespace corvella
