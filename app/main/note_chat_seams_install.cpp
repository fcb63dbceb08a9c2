#include "main/note_chat_seams_install.h"

#include "features/notes/ai_column/note_chat_seams.h"
#include "features/study/practice_sheet.h"
#include "features/who_spoke/qml/who_spoke_install.h"
#include "providers/provider_scope.h"

#include <QPointer>

namespace corvella {

namespace {

// One class answers the whole seam, so each part that fills a piece of it extends this class rather than
// overriding the provider again (which would drop the pieces filled before it): the who-spoke tile, the study
// tiles and the practice sheet.
class AppNoteChatSeams : public NoteChatSeams
{
public:
    explicit AppNoteChatSeams(ProviderScope &scope)
        : m_scope(&scope)
    {
    }

    QString whoSpokeTileComponent() const override { return whoSpokeTileAddress(); }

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

} // namespace

void installNoteChatSeams(ProviderScope &scope)
{
    scope.overrideWith(noteChatSeamsProvider, [](ProviderScope &owner) -> std::unique_ptr<NoteChatSeams> {
        return std::make_unique<AppNoteChatSeams>(owner);
    });
}

} // namespace corvella
