/*
 * Unwraps the note a view passes and puts the question to the note source functions, which hold
 * the rules for chips and labels. Whether the note has a YouTube link decides the chip's glyph,
 * its accessible name and what open() does. The one piece of shared state is the test opener, read
 * on each open().
 */
#include "features/notes/widgets/note_source_views.h"

#include "core/l10n/app_localizations.h"
#include "core/utils/external_link.h"
#include "core/widgets/snack_bar_messenger.h"
#include "core/widgets/app_toast.h"
#include "domain/notes/presentation/note_source.h"


namespace corvella {

namespace {

// Returned by reference so that setOpenerForTesting() can assign to it. While it is empty, open()
// uses the default opener.
std::function<bool(const QUrl &)> &testOpener()
{
    static std::function<bool(const QUrl &)> opener;
    return opener;
}

// A variant that holds no Note and cannot be converted gives a default one.
Note noteOf(const QVariant &value)
{
    return value.value<Note>();
}

} // namespace

bool NoteSources::chipApplies(const QVariant &note)
{
    return noteSourceChipApplies(noteOf(note));
}

bool NoteSources::chipIsLink(const QVariant &note)
{
    return noteYoutubeLink(noteOf(note)).has_value();
}

QString NoteSources::chipLabel(const QVariant &note, const QString &language)
{
    return noteSourceChipLabel(lookupAppLocalizations(language), noteOf(note));
}

QString NoteSources::chipAccessibleName(const QVariant &note, const QString &language)
{
    const AppLocalizations &l10n = lookupAppLocalizations(language);
    if (chipIsLink(note))
        return l10n.text(QStringLiteral("Open the YouTube video"), QStringLiteral("YouTube ဗီဒီယိုကို ဖွင့်မယ်"));
    return l10n.text(QStringLiteral("Imported document"), QStringLiteral("ထည့်သွင်းထားတဲ့ စာရွက်စာတမ်း"));
}

QString NoteSources::chipIcon(const QVariant &note)
{
    return chipIsLink(note) ? QStringLiteral("video") : QStringLiteral("document");
}

// Returns false both for a note without a link and for an opener that fails; the two cases show
// the same toast.
bool NoteSources::open(QQuickItem *context, const QVariant &note)
{
    bool opened = false;
    if (const auto link = noteYoutubeLink(noteOf(note))) {
        // The link was checked above; openExternalLink checks it once more before the desktop sees it.
        const std::function<bool(const QUrl &)> &opener = testOpener();
        opened = openExternalLink(link->toString(QUrl::FullyEncoded), opener ? UrlOpener(opener) : UrlOpener());
    }
    // Without a context there is nowhere to show the toast, so only the return value tells of the
    // failure.
    if (!opened && context)
        AppToast::error(context, l10nText(QStringLiteral("Something went wrong. Please try again."),
                                          QStringLiteral("တစ်ခုခု မှားယွင်းသွားပါတယ်။ ထပ်ကြိုးစားကြည့်ပါ။")));
    return opened;
}

bool NoteSources::labelApplies(const QVariant &note)
{
    return noteSourceLabelApplies(noteOf(note));
}

QString NoteSources::labelFor(const QVariant &note, const QString &language)
{
    return noteSourceLabelFor(lookupAppLocalizations(language), noteOf(note)).value_or(QString());
}

QString NoteSources::labelIcon(const QVariant &note)
{
    return noteSourceIcon(noteOf(note));
}

// Holds for the whole process until it is replaced, so a test has to put an empty one back.
void NoteSources::setOpenerForTesting(std::function<bool(const QUrl &)> opener)
{
    testOpener() = std::move(opener);
}

} // namespace corvella
