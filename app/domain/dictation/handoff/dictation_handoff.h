#pragma once

#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <qcoro/qcorotask.h>

namespace corvella {

class CrashReporter;
class HostChannel;
class HostChannels;

// Turns the host's dictation clips into text. "dictationAudio" is transcribed with the output choice in force
// and answered with "dictationText" (the trimmed transcript, empty when nothing was said) or "dictationFailed";
// each answer carries back the take the clip named. Several clips may be in flight; each is answered when its
// own transcription ends. The history is told of each outcome without the answer waiting for it. Reports and
// breadcrumbs name lengths and sizes, never the words, the audio or the server's answer.
class DictationHandoff : public QObject
{
    Q_OBJECT
public:
    // The channel is the app's end of "corvella/mac_shell"; neither it nor the reporter is owned.
    DictationHandoff(ProviderScope &scope, HostChannel &shell, CrashReporter &reporter, QObject *parent = nullptr);

    // "dictationAudio": completes once the host has been answered.
    QCoro::Task<> transcribeClip(QVariant argument);
    // "dictationNotHeard": a take without usable speech; returns at once.
    void notHeard(const QVariant &argument);

private:
    QCoro::Task<> answer(QString method, QVariantMap argument);

    QPointer<ProviderScope> m_scope;
    QPointer<HostChannel> m_shell;
    CrashReporter &m_reporter;
};

// The one hand-off of the app, on the process's shell channel.
extern const Provider<DictationHandoff> dictationHandoffProvider;

// Routes the host's two dictation calls on the shell channel to the hand-off, for as long as nothing else
// handles that channel's calls.
void installDictationHandoff(ProviderScope &scope, HostChannels &channels);

} // namespace corvella
