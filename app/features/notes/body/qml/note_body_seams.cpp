/*
 * The rewriter in use until a scope overrides its provider: it reports nothing available, nothing
 * in progress and no revealed text, and a rewrite request leaves only a log line, with changed()
 * never emitted here.
 */
#include "features/notes/body/qml/note_body_seams.h"

#include "logging/log.h"
#include "providers/provider_scope.h"

namespace corvella {

NoteRewriter::~NoteRewriter() = default;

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

const Provider<NoteRewriter> noteRewriterProvider{"noteRewriterProvider", [](ProviderScope &) {
    return std::make_unique<NoteRewriter>();
}};

} // namespace corvella
