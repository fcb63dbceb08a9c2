/*
 * The base PeopleEditor ignores its arguments and only logs; the provider hands out this base, so
 * show() opens nothing but leaves a trace.
 */
#include "domain/who_spoke/people_editor.h"

#include "logging/log.h"

namespace corvella {

PeopleEditor::~PeopleEditor() = default;

void PeopleEditor::show(QPointer<QQuickItem>, Note, bool)
{
    logLine(QStringLiteral("metaStrip"), QStringLiteral("no people editor installed"));
}

const Provider<PeopleEditor> peopleEditorProvider{
    "peopleEditorProvider", [](ProviderScope &) { return std::make_unique<PeopleEditor>(); }};

} // namespace corvella
