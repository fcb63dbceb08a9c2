#include "features/notes/body/qml/note_body_seams.h"

#include "logging/log.h"
#include "providers/provider_scope.h"

namespace corvella {

NoteRewriter::~NoteRewriter() = default;
SpeakerNaming::~SpeakerNaming() = default;

bool NoteRewriter::available() const
{
    return false;
}

bool NoteRewriter::rewriting(const QString &) const
{
    return false;
}

QString NoteRewriter::revealedText(const QString &) const
{
    return {};
}

void NoteRewriter::rewrite(QPointer<QQuickItem>, Note)
{
    logLine(QStringLiteral("notes"), QStringLiteral("rewriting a note is not available yet"));
}

std::optional<bool> SpeakerNaming::whoSpokeVisible() const
{
    return false;
}

void SpeakerNaming::maybeSuggestNames(Note)
{
}

void SpeakerNaming::confirm(QPointer<QQuickItem>, Note, QString, QString)
{
    logLine(QStringLiteral("notes"), QStringLiteral("confirming a speaker's name is not available yet"));
}

const Provider<NoteRewriter> noteRewriterProvider{"noteRewriterProvider", [](ProviderScope &) {
    return std::make_unique<NoteRewriter>();
}};
const Provider<SpeakerNaming> speakerNamingProvider{"speakerNamingProvider", [](ProviderScope &) {
    return std::make_unique<SpeakerNaming>();
}};

} // namespace corvella
