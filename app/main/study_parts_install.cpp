#include "main/study_parts_install.h"

#include "features/notes/ai_column/note_chat_opening.h"
#include "features/notes/ai_column/note_chat_seams.h"
#include "features/study/practice_sheet.h"
#include "features/study/practice_sheet_column.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

// The note page's seams with the study tiles and the practice sheet filled; the rest keep their defaults
// until their parts fill them.
class StudyNoteChatSeams final : public NoteChatSeams
{
public:
    explicit StudyNoteChatSeams(ProviderScope &scope)
        : m_scope(&scope)
    {
    }

    QString studyTilesComponent() const override { return QStringLiteral("qrc:/qt/qml/Corvella/Study/StudyTiles.qml"); }

    void openStudySet(QPointer<QQuickItem> context, QString noteId, QString sessionId, PracticeSet practice) override
    {
        QCoro::connect(corvella::openStudySet(std::move(context), m_scope, std::move(noteId), std::move(sessionId),
                                              std::move(practice)),
                       this, [] { });
    }

private:
    QPointer<ProviderScope> m_scope;
};

// A set opens over the chat in the note page's Ask AI column, when the page has one.
class NotePageStudyColumn final : public PracticeSheetColumn
{
public:
    bool open(QQuickItem *context, const QVariantMap &view) override { return openInNoteColumn(context, view); }
};

} // namespace

void installStudyParts(ProviderScope &scope)
{
    scope.overrideWith(noteChatSeamsProvider, [](ProviderScope &owner) -> std::unique_ptr<NoteChatSeams> {
        return std::make_unique<StudyNoteChatSeams>(owner);
    });
    scope.overrideWith(practiceSheetColumnProvider, [](ProviderScope &) -> std::unique_ptr<PracticeSheetColumn> {
        return std::make_unique<NotePageStudyColumn>();
    });
}

} // namespace corvella
