/*
 * Recognises placeholder titles, cleans renamed ones and asks for new titles through
 * NoteTitleCalls. An automatic run passes the checks in maybeAutoRegenerate and then shares the
 * regenerate coroutine with manual runs. That coroutine suspends while a title is generated and
 * again while it is saved, and the page or the note may change meanwhile. So it checks after each
 * wait that the object still exists, and reads the newest note before saving.
 */
#include "features/notes/body/note_title_rules.h"

#include "core/l10n/app_localizations.h"
#include "logging/log.h"

namespace corvella {

bool isPlaceholderTitle(const QString &title)
{
    return title.trimmed().isEmpty() || title.startsWith(QStringLiteral("Voice memo \u2014"));
}

QString withoutLineBreaks(const QString &text)
{
    // Breaks are removed, not replaced by spaces: "Plan\nB" becomes "PlanB". U+2028 and U+2029 are
    // Unicode's line and paragraph separators.
    QString result = text;
    result.remove(QLatin1Char('\n'));
    result.remove(QLatin1Char('\r'));
    result.remove(QChar(0x2028));
    result.remove(QChar(0x2029));
    return result;
}

std::optional<QString> renamedTitle(const QString &fieldText, const QString &startTitle)
{
    const QString title = withoutLineBreaks(fieldText).trimmed();
    if (title.isEmpty() || title == startTitle)
        return std::nullopt;
    return title;
}

NoteTitleRegenerator::NoteTitleRegenerator(std::shared_ptr<NoteTitleCalls> calls, QObject *parent)
    : QObject(parent)
    , m_calls(std::move(calls))
{
}

void NoteTitleRegenerator::setRegenerating(bool regenerating)
{
    if (m_regenerating == regenerating)
        return;
    m_regenerating = regenerating;
    emit regeneratingChanged();
}

void NoteTitleRegenerator::maybeAutoRegenerate(const Note &note)
{
    if (m_autoTried.contains(note.id()) || !isPlaceholderTitle(note.title()))
        return;
    // Leaves before the note is marked as tried, so a later call can still start the attempt once
    // text has arrived.
    if (note.refinedText().trimmed().isEmpty() && note.originalText().trimmed().isEmpty())
        return;
    // Marked before the request starts, so calls made while the reply is pending, or after a
    // failure, do not start another.
    m_autoTried.insert(note.id());
    QCoro::connect(regenerate(note, true), this, [] { });
}

QCoro::Task<> NoteTitleRegenerator::regenerate(Note note, bool automatic)
{
    if (!automatic && m_regenerating)
        co_return;
    if (!automatic && !m_calls->online())
        co_return;
    const QString source = note.refinedText().isEmpty() ? note.originalText() : note.refinedText();
    // Uses this, so after a co_await it may be called only once self has been checked.
    auto say = [this, automatic](const char *english, const char *burmese) {
        if (!automatic)
            emit message(m_calls->l10n().text(QString::fromUtf8(english), QString::fromUtf8(burmese)));
    };
    if (source.trimmed().isEmpty()) {
        say("Nothing to make a title from yet.", "ခေါင်းစဉ်ထုတ်ဖို့ စာသား မရှိသေးပါဘူး။");
        co_return;
    }
    if (!automatic)
        setRegenerating(true);
    // The object can be destroyed while the coroutine is suspended; touching a member afterwards
    // would then be invalid.
    QPointer<NoteTitleRegenerator> self(this);
    try {
        auto asking = m_calls->generate(source);
        const QString title = (co_await std::move(asking)).trimmed();
        if (!self)
            co_return;
        if (title.isEmpty()) {
            say("Couldn't generate a title.", "ခေါင်းစဉ် ထုတ်ပေးလို့ မရပါဘူး။");
        } else {
            const Note newest = m_calls->newest(note.id()).value_or(note);
            // A title the user set while the reply was on its way wins over an automatic one.
            if (!automatic || isPlaceholderTitle(newest.title())) {
                auto saving = m_calls->rename(note.id(), title);
                co_await std::move(saving);
                if (!self)
                    co_return;
                say("Title regenerated", "ခေါင်းစဉ် ပြန်ထုတ်ပြီးပါပြီ");
            }
        }
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        // Automatic failures are logged as well, though say keeps them from the user.
        logLine(QStringLiteral("NoteTitle"), QStringLiteral("regeneration failed: ") + QString::fromUtf8(error.what()));
        say("Could not regenerate title. Please try again.", "ခေါင်းစဉ် ပြန်ထုတ်လို့ မရပါဘူး။ ထပ်ကြိုးစားကြည့်ပါ။");
    }
    // Success, an empty title and a caught error all arrive here, so the busy flag does not
    // outlast them.
    if (!automatic)
        setRegenerating(false);
}

} // namespace corvella
