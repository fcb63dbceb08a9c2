#include "main/note_chat_seams_install.h"

#include "features/notes/ai_column/note_chat_seams.h"
#include "features/who_spoke/qml/who_spoke_install.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

// One class answers the whole seam, so each part that fills a piece of it extends this class rather than
// overriding the provider again (which would drop the pieces filled before it).
class AppNoteChatSeams : public NoteChatSeams
{
public:
    using NoteChatSeams::NoteChatSeams;

    QString whoSpokeTileComponent() const override { return whoSpokeTileAddress(); }
};

} // namespace

void installNoteChatSeams(ProviderScope &scope)
{
    scope.overrideWith(noteChatSeamsProvider, [](ProviderScope &) -> std::unique_ptr<NoteChatSeams> {
        return std::make_unique<AppNoteChatSeams>();
    });
}

} // namespace corvella
