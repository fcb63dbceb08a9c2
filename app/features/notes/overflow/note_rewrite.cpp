#include "features/notes/overflow/note_rewrite.h"

#include "core/errors/error_helpers.h"
#include "domain/notes/versions/note_versions.h"
#include "logging/log.h"

#include <stdexcept>

namespace corvella {

QStringList typewriterWords(const QString &text)
{
    return text.split(QLatin1Char(' '));
}

int typewriterStep(int wordCount)
{
    if (wordCount <= 150)
        return 1;
    if (wordCount <= 400)
        return 2;
    return 4;
}

QCoro::Task<bool> runTypewriter(QString text, TypewriterHooks hooks)
{
    if (text.isEmpty())
        co_return true;
    const QStringList words = typewriterWords(text);
    const int step = typewriterStep(int(words.size()));
    QString revealed;
    for (qsizetype at = 0; at < words.size(); at += step) {
        if (!hooks.alive())
            co_return false;
        for (qsizetype i = at; i < std::min(words.size(), at + step); ++i) {
            if (i > 0)
                revealed += QLatin1Char(' ');
            revealed += words.at(i);
        }
        hooks.show(revealed);
        auto waiting = hooks.tick();
        co_await std::move(waiting);
    }
    if (!hooks.alive())
        co_return false;
    hooks.show(text);
    co_return true;
}

QCoro::Task<> rewriteNote(RewriteServices services, Note note, RewriteChoice choice)
{
    const QString source = note.originalText().isEmpty() ? note.refinedText() : note.originalText();
    auto refining = services.refine(choice.language, choice.styleId, source);
    const RefineResult reply = co_await std::move(refining);
    // An empty answer would erase the note's text while reporting success.
    if (reply.text.trimmed().isEmpty())
        throw std::runtime_error("the rewrite came back without text");
    if (!note.refinedText().trimmed().isEmpty()) {
        try {
            auto keeping = services.insertVersion(versionRowFor(note));
            co_await std::move(keeping);
        } catch (...) {
            logLine(QStringLiteral("notes"),
                    QStringLiteral("keeping the replaced text as a version failed: ") + safeErrorText(std::current_exception()));
        }
    }
    const std::optional<QString> styleId = reply.styleId ? reply.styleId : choice.styleId;
    QJsonObject columns{
        {QStringLiteral("refined_text"), reply.text},
        {QStringLiteral("style_id"), styleId ? QJsonValue(*styleId) : QJsonValue()},
        {QStringLiteral("style_name"), reply.styleName ? QJsonValue(*reply.styleName) : QJsonValue()},
        {QStringLiteral("language"), choice.language},
    };
    auto updating = services.updateColumns(note.id(), columns);
    co_await std::move(updating);
    if (services.track) {
        services.track(QStringLiteral("note_rewritten"), {{QStringLiteral("style_id"), styleId ? QVariant(*styleId) : QVariant()},
                                                          {QStringLiteral("language_changed"), choice.language != note.language()}});
    }
    auto revealing = services.reveal(note.id(), reply.text);
    co_await std::move(revealing);
    auto refreshing = services.refreshOne(note.id());
    co_await std::move(refreshing);
    if (services.reloadVersions)
        services.reloadVersions(note.id());
}

QCoro::Task<bool> setNoteTier(TierServices services, Note note, QString tier)
{
    if (note.transcriptionMode() == tier)
        co_return false;
    auto updating = services.updateColumns(note.id(), QJsonObject{{QStringLiteral("transcription_mode"), tier}});
    co_await std::move(updating);
    auto refreshing = services.refreshOne(note.id());
    co_await std::move(refreshing);
    co_return true;
}

} // namespace corvella
