/*
 * Default behaviour of speaker naming: visibility is a firm no, a request for suggestions is
 * dropped, and a confirmation only writes a log line.
 */
#include "domain/who_spoke/speaker_naming.h"

#include "logging/log.h"
#include "providers/provider_scope.h"

namespace corvella {

SpeakerNaming::~SpeakerNaming() = default;

std::optional<bool> SpeakerNaming::whoSpokeVisible() const
{
    // False rather than none, because none means the answer is still being found out.
    return false;
}

void SpeakerNaming::maybeSuggestNames(Note)
{
}

void SpeakerNaming::confirm(QPointer<QQuickItem>, Note, QString, QString)
{
    logLine(QStringLiteral("notes"), QStringLiteral("confirming a speaker's name is not available yet"));
}

const Provider<SpeakerNaming> speakerNamingProvider{"speakerNamingProvider", [](ProviderScope &) {
    return std::make_unique<SpeakerNaming>();
}};

} // namespace corvella
