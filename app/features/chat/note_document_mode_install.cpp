/*
 * Overrides the document mode provider in the given scope, so that reading it there yields a
 * factory whose make returns a NoteDocumentWriter for the host instead of the plain controller.
 */
#include "note_document_mode_install.h"

#include "note_document_mode.h"
#include "note_document_writer.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

class WritingDocumentMode final : public NoteDocumentMode
{
public:
    std::unique_ptr<NoteDocumentController> make(NoteDocumentHost &host) override
    {
        return std::make_unique<NoteDocumentWriter>(host);
    }
};

} // namespace

void installNoteDocumentMode(ProviderScope &scope)
{
    scope.overrideWith(noteDocumentModeProvider, [](ProviderScope &) -> std::unique_ptr<NoteDocumentMode> {
        return std::make_unique<WritingDocumentMode>();
    });
}

} // namespace corvella
