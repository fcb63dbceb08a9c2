#pragma once

// A host program for tests: the host's ends of the five channels, each answering as the desktop's host would
// from a script the test sets, and remembering every call it got. Its "corvella/mac_audio" end writes a real
// meeting capture: on "stop" a CAF file of 32 kHz mono float samples, a tone begun offsetMs after the start.

#include "host_channels/host_channel_error.h"
#include "host_channels/host_channels.h"

#include <QFile>
#include <QtEndian>
#include <QVariant>

#include <QCoroTimer>

#include <cmath>
#include <cstring>
#include <memory>
#include <functional>

namespace corvella::test {

struct HostCall
{
    QString channel;
    QString method;
    QVariant argument;
};

class FakeHostChannels
{
public:
    // The answers of the scripted methods; a method that is neither scripted nor known here is not implemented.
    QVariantMap settings{{"openAtLogin", false}, {"closeQuits", false}, {"pillMode", "back"}, {"mic", "granted"},
                         {"meetingAudio", true}, {"dictationKey", "fn"}, {"callApps", QVariantList{}}};
    QVariantMap permissions{{"mic", "granted"}, {"meetingAudio", true}, {"dictation", false},
                            {"dictationAllowed", true}, {"openAtLogin", false}};
    // The answer of "recordDictationShortcut", given once the test calls pressShortcut (null: cancelled).
    QVariant shortcutAnswer = QVariantMap{{"shortcut", "49:786432"}, {"symbol", "⌃⌥Space"}};
    // Answers of other methods, by channel and method; a function may answer from the argument.
    QHash<QString, std::function<QVariant(const QVariant &)>> scripted;

    // The meeting capture: how late after "start" the host began capturing (the file starts then), how long its
    // tone lasts, whether it was heard.
    // writeCapture false answers "stop" as a host that captured nothing.
    int offsetMs = 250;
    double toneSeconds = 1.0;
    double toneHz = 660;
    bool heard = true;
    bool writeCapture = true;
    // A path "stop" names instead of the one "start" sent (a host that got confused); empty: the one sent.
    QString stopPath;

    QList<HostCall> calls;

    // The host of channels of its own; or of the given ones (the process's, for views that use those).
    FakeHostChannels()
        : m_own(std::make_unique<HostChannels>())
        , m_channels(*m_own)
    {
        open();
    }
    explicit FakeHostChannels(HostChannels &channels)
        : m_channels(channels)
    {
        open();
    }
    ~FakeHostChannels()
    {
        // The handlers point at this host: channels that outlive it answer "no handler" from now on.
        for (const QString &name : HostChannels::names())
            m_channels.openHostEnd(name).setHandler({});
    }
    FakeHostChannels(const FakeHostChannels &) = delete;
    FakeHostChannels &operator=(const FakeHostChannels &) = delete;

private:
    void open()
    {
        for (const QString &name : HostChannels::names())
            m_channels.openHostEnd(name).setHandler([this, name](QString method, QVariant argument) {
                return answer(name, std::move(method), std::move(argument));
            });
    }

public:
    HostChannels &channels() { return m_channels; }
    HostChannel &appEnd(const QString &name) { return m_channels.appEnd(name); }
    HostChannel &hostEnd(const QString &name) { return m_channels.openHostEnd(name); }

    QStringList methodsOn(const QString &channel) const
    {
        QStringList methods;
        for (const HostCall &call : calls) {
            if (call.channel == channel)
                methods << call.method;
        }
        return methods;
    }
    // How often the app called method on the shell channel, and the map arguments of those calls, oldest first.
    int shellCount(const QString &method) const { return int(methodsOn(HostChannels::shell).count(method)); }
    QList<QVariantMap> shellArguments(const QString &method) const
    {
        QList<QVariantMap> found;
        for (const HostCall &call : calls) {
            if (call.channel == HostChannels::shell && call.method == method)
                found << call.argument.toMap();
        }
        return found;
    }
    // The answer of a shell method from now on.
    void answerShell(const QString &method, std::function<QVariant(const QVariant &)> answer)
    {
        scripted.insert(HostChannels::shell + QLatin1Char(' ') + method, std::move(answer));
    }

    // The host's own calls to the app: a burst of "micLevel" values, as a mic test sends them every 1/30 s.
    QCoro::Task<void> sendMicLevels(QList<double> levels)
    {
        HostChannel &shell = hostEnd(HostChannels::shell);
        for (double level : levels) {
            QVariantMap argument;
            argument.insert(QStringLiteral("level"), level);
            co_await shell.invoke(QStringLiteral("micLevel"), argument);
            co_await QCoro::sleepFor(std::chrono::milliseconds(33));
        }
    }

    // Writes a CAF file of mono float samples at 32 kHz: silence for silenceSeconds, then a tone.
    static bool writeTone(const QString &path, double silenceSeconds, double toneSeconds, double hz)
    {
        constexpr double rate = 32000;
        QByteArray samples;
        const int silent = int(silenceSeconds * rate);
        const int total = silent + int(toneSeconds * rate);
        for (int i = 0; i < total; ++i) {
            const float value = i < silent ? 0.0f : float(0.4 * std::sin(2 * M_PI * hz * (i - silent) / rate));
            quint32 bits = 0;
            std::memcpy(&bits, &value, sizeof bits);
            const quint32 little = qToLittleEndian(bits);
            samples.append(reinterpret_cast<const char *>(&little), 4);
        }
        QByteArray caf("caff", 4);
        appendBig<quint16>(caf, 1);
        appendBig<quint16>(caf, 0);
        caf.append("desc", 4);
        appendBig<qint64>(caf, 32);
        quint64 rateBits = 0;
        std::memcpy(&rateBits, &rate, sizeof rateBits);
        appendBig<quint64>(caf, rateBits);
        caf.append("lpcm", 4);
        appendBig<quint32>(caf, 1 | 2); // float, little-endian
        appendBig<quint32>(caf, 4);     // bytes per packet
        appendBig<quint32>(caf, 1);     // frames per packet
        appendBig<quint32>(caf, 1);     // channels
        appendBig<quint32>(caf, 32);    // bits per channel
        caf.append("data", 4);
        appendBig<qint64>(caf, qint64(samples.size()) + 4);
        appendBig<quint32>(caf, 0);     // edit count
        caf.append(samples);
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(caf) == caf.size();
    }

private:
    template <typename T>
    static void appendBig(QByteArray &out, T value)
    {
        const T big = qToBigEndian(value);
        out.append(reinterpret_cast<const char *>(&big), sizeof big);
    }

    QCoro::Task<QVariant> answer(QString channel, QString method, QVariant argument)
    {
        record(channel, method, argument);
        const QString key = channel + QLatin1Char(' ') + method;
        if (scripted.contains(key))
            co_return scripted.value(key)(argument);
        if (channel == HostChannels::audio)
            co_return audio(method, argument);
        if (channel == HostChannels::shell && method == QLatin1String("macSettings"))
            co_return settings;
        if (channel == HostChannels::shell && method == QLatin1String("permissions"))
            co_return permissions;
        if (channel == HostChannels::shell && method == QLatin1String("recordDictationShortcut")) {
            // The answer waits for the next key combination, as the host's does.
            co_await QCoro::sleepFor(std::chrono::milliseconds(20));
            co_return shortcutAnswer;
        }
        if (channel == HostChannels::window && (method == QLatin1String("fullScreen") || method == QLatin1String("visible")))
            co_return method == QLatin1String("visible");
        if (channel == HostChannels::edit || (channel == HostChannels::shell && isPush(method)))
            co_return QVariant();
        throw HostChannelError(HostChannelFailure::notImplemented, method);
    }

    // Outside the coroutine: this compiler cannot build a braced value inside one.
    void record(const QString &channel, const QString &method, const QVariant &argument)
    {
        calls.append(HostCall{channel, method, argument});
    }

    static bool isPush(const QString &method)
    {
        static const QStringList pushes{"state", "recent", "unread", "labels", "theme", "mapMenu", "dictationAllowed",
                                        "dictationOutput", "showWindow", "setMacSetting", "testMic", "openPrivacy",
                                        "dictationText", "dictationFailed", "cancelDictationShortcut"};
        return pushes.contains(method);
    }

    QVariant audio(const QString &method, const QVariant &argument)
    {
        if (method == QLatin1String("start")) {
            m_capturePath = argument.toMap().value("path").toString();
            return true;
        }
        if (method == QLatin1String("heard"))
            return heard && !m_capturePath.isEmpty();
        if (method == QLatin1String("pause") || method == QLatin1String("resume"))
            return QVariant();
        if (method != QLatin1String("stop"))
            throw HostChannelError(HostChannelFailure::notImplemented, method);
        const QString path = std::exchange(m_capturePath, QString());
        if (!writeCapture || path.isEmpty() || !writeTone(path, 0, toneSeconds, toneHz))
            return QVariant();
        return QVariantMap{{"path", stopPath.isEmpty() ? path : stopPath}, {"offsetMs", qlonglong(offsetMs)},
                           {"heard", heard}};
    }

    std::unique_ptr<HostChannels> m_own;
    HostChannels &m_channels;
    QString m_capturePath;
};

} // namespace corvella::test
