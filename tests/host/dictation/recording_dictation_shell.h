#pragma once

#include "host/dictation/dictation_shell.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariantMap>

namespace corvella::test {

// A shell that keeps what dictation sends to the app.
class RecordingDictationShell final : public DictationShell
{
public:
    void send(const QString &method, const QVariant &argument) override { sent.append({method, argument}); }
    QString text(const QString &key, const QString &english) const override { return labels.value(key, english); }
    bool signedIn() const override { return isSignedIn; }
    QString recordingStatus() const override { return status; }
    QString dictationKey() const override { return key; }
    bool handsFree() const override { return handsFreeSetting; }
    bool dictationOn() const override { return on; }
    QString dictationShortcut() const override { return shortcut; }
    void setDictationShortcut(const QString &stored) override { shortcut = stored; }

    // The methods sent, in order.
    QStringList methods() const
    {
        QStringList names;
        for (const auto &call : sent)
            names.append(call.first);
        return names;
    }

    bool isSignedIn = true;
    QString status = QStringLiteral("idle");
    QString key = QStringLiteral("rightOption");
    bool handsFreeSetting = false;
    bool on = true;
    QString shortcut = QStringLiteral("49:6144");

    // The "level" of every "micLevel" sent, in order.
    QList<double> micLevels() const
    {
        QList<double> levels;
        for (const auto &[method, argument] : sent) {
            if (method == QLatin1String("micLevel"))
                levels.append(argument.toMap().value(QStringLiteral("level")).toDouble());
        }
        return levels;
    }

    QList<QPair<QString, QVariant>> sent;
    // The app's labels; a key missing here reads as its English default.
    QHash<QString, QString> labels;
};

} // namespace corvella::test
