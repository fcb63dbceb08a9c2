/*
 * Turns chat records and plain values into what QML can read: maps, lists, texts and numbers.
 * chatMessageForView writes the keys of a message map, and storedAnswerInBlocks, holdsAnswer and
 * citationChips read keys of the same names back, so a key must change in both places; a missing
 * one reads as empty and raises no error. Much of the deciding is left to the shared chat rules,
 * with this layer converting arguments and results and picking the current language. The calls
 * keep no state between them.
 */
#include "features/chat/chat_views.h"

#include "core/config/env.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/date_format.h"
#include "core/theme/app_theme.h"
#include "core/utils/system_settings.h"
#include "core/widgets/snack_bar_messenger.h"
#include "domain/chat/models/chat_message.h"
#include "domain/chat/models/suggested_prompt.h"
#include "features/chat/chat_bubble_rules.h"
#include "features/chat/chat_composer_rules.h"
#include "features/chat/chat_links.h"
#include "features/chat/chat_time_format.h"

#include <QClipboard>
#include <QGuiApplication>

namespace corvella {

namespace {

// An absent list and an empty one both become an empty list, so QML can count and loop without a
// null check.
template<typename T, typename F>
QVariantList chatViewList(const std::optional<QList<T>> &items, F toMap)
{
    QVariantList list;
    for (const T &item : items.value_or(QList<T>()))
        list.append(toMap(item));
    return list;
}

} // namespace

ChatBubbleDecoration chatAiBubbleDecoration(bool dark)
{
    const ThemeData theme = dark ? AppTheme::dark() : AppTheme::light();
    ChatBubbleDecoration decoration;
    decoration.fill = theme.components.cardColor;
    // A theme may leave cardBorder unset, which is an invalid colour; the divider colour then
    // draws the edge.
    decoration.border = theme.components.cardBorder.isValid() ? theme.components.cardBorder : theme.components.divider;
    return decoration;
}

QVariantMap chatMessageForView(const ChatMessage &message)
{
    QVariantMap map{{QStringLiteral("id"), message.id},
                    {QStringLiteral("role"), message.role},
                    {QStringLiteral("content"), message.content},
                    {QStringLiteral("createdAt"), message.createdAt.toDateTime()}};
    // sources and images take their keys from the records' own toJson, so a change to that format
    // reaches the views too.
    map.insert(QStringLiteral("sources"), chatViewList(message.sources, [](const chat::SearchResult &source) {
                   return source.toJson().toVariantMap();
               }));
    map.insert(QStringLiteral("images"), chatViewList(message.images, [](const chat::ImageResult &image) {
                   return image.toJson().toVariantMap();
               }));
    map.insert(QStringLiteral("noteSources"), chatViewList(message.noteSources, [](const NoteSource &source) {
                   return QVariantMap{{QStringLiteral("noteId"), source.noteId}, {QStringLiteral("title"), source.title}};
               }));
    // No feedback is an invalid QVariant, undefined in QML, which keeps it apart from a value
    // whose number is 0.
    map.insert(QStringLiteral("feedback"), message.feedback ? QVariant(int(*message.feedback)) : QVariant());
    map.insert(QStringLiteral("isLocal"), message.isLocal());
    return map;
}

QString ChatViews::formatTime(const QDateTime &time) const
{
    // The clock is read at each call, so a shown text ages only when the view asks again.
    return chatFormatTime(l10nForCurrentLocale(), time, QDateTime::currentDateTime());
}

bool ChatViews::showTimestamp(const QVariantList &times, int index) const
{
    // An entry that is no date becomes an invalid QDateTime but keeps its place, so index still
    // points at the same message.
    QList<QDateTime> list;
    list.reserve(times.size());
    for (const QVariant &time : times)
        list.append(time.toDateTime());
    return chatShouldShowTimestamp(list, index);
}

QString ChatViews::timeOfDay(const QDateTime &time) const
{
    return time.isValid() ? formatNoteTimeOfDay(time) : QString();
}

int ChatViews::gridColumns(int imageCount) const { return chatImageGridColumns(imageCount); }
int ChatViews::gridTileCount(int imageCount) const { return chatImageGridTileCount(imageCount); }
double ChatViews::typingDotOffset(double value, int dot) const { return chatTypingDotOffset(value, dot); }
double ChatViews::typingDotOpacity(int dot) const { return chatTypingDotOpacity(dot); }

bool ChatViews::storedAnswerInBlocks(const QVariant &message) const
{
    const QVariantMap map = message.toMap();
    // Only assistant messages qualify; a value that is no map has an empty role and ends here too.
    if (map.value(QStringLiteral("role")).toString() != QLatin1String("assistant"))
        return false;
    return chatStoredAnswerInBlocks(map.value(QStringLiteral("content")).toString(),
                                    int(map.value(QStringLiteral("images")).toList().size()));
}

bool ChatViews::holdsAnswer(QObject *bubble, const QVariant &message) const
{
    if (!bubble)
        return false;
    // Read by property name, so any object with a text property will do; one without gives an
    // empty string and no match.
    const QString shown = bubble->property("text").toString();
    const QString stored = message.toMap().value(QStringLiteral("content")).toString();
    // An empty bubble never matches, not even an empty stored message. The trimming is done on
    // views of the two local strings, which copies no text: "Hello " and "Hello" match.
    return !shown.isEmpty() && QStringView(shown).trimmed() == QStringView(stored).trimmed();
}

QVariantList ChatViews::citationChips(const QVariantList &noteSources, const QString &excludedNoteId) const
{
    QList<NoteSource> sources;
    for (const QVariant &entry : noteSources) {
        const QVariantMap map = entry.toMap();
        // Missing keys become empty strings here; what becomes of such sources is left to
        // chatCitationChips.
        sources.append({map.value(QStringLiteral("noteId")).toString(), map.value(QStringLiteral("title")).toString()});
    }
    QVariantList chips;
    for (const CitationChip &chip : chatCitationChips(sources, excludedNoteId)) {
        chips.append(QVariantMap{{QStringLiteral("noteId"), chip.noteId},
                                 {QStringLiteral("title"), chip.title},
                                 {QStringLiteral("tappable"), chip.tappable}});
    }
    return chips;
}

QString ChatViews::sourceDomain(const QString &url) const { return chatLinkDomain(url, url); }
QString ChatViews::imageDomain(const QString &pageUrl, const QString &source) const { return chatLinkDomain(pageUrl, source); }
QUrl ChatViews::faviconUrl(const QString &domain) const { return chatFaviconUrl(Env::faviconServiceUrl(), domain); }
QString ChatViews::sourcesCountText(int count) const { return chatSourcesCountText(l10nForCurrentLocale(), count); }
QString ChatViews::appendSpoken(const QString &typed, const QString &spoken) const
{
    const QString said = spoken.trimmed();
    // With no spoken words the typed text comes back untouched, its trailing spaces included.
    if (said.isEmpty())
        return typed;
    QString kept = typed;
    // Only the end is cut, so spaces and line breaks earlier in the typed text stay: "Buy milk  "
    // and " and eggs " give "Buy milk and eggs". Typed text of spaces alone is cut to nothing, and
    // the spoken words stand alone.
    while (!kept.isEmpty() && kept.back().isSpace())
        kept.chop(1);
    return kept.isEmpty() ? said : kept + QLatin1Char(' ') + said;
}

bool ChatViews::showMicrophoneOff(QQuickItem *context) const
{
    SnackBarMessenger *messenger = SnackBarMessenger::find(context);
    if (!messenger)
        return false;
    SnackBarEntry entry;
    entry.kind = SnackBarEntry::Kind::action;
    entry.icon = QStringLiteral("notice");
    entry.message = l10nText(QStringLiteral("The microphone is off for Corvella. Turn it on in Settings."),
                             QStringLiteral("Corvella အတွက် မိုက်ခရိုဖုန်း ပိတ်ထားပါတယ်။ ဆက်တင်ထဲမှာ ဖွင့်ပါ။"));
    entry.actionLabel = l10nText(QStringLiteral("Open Settings"), QStringLiteral("ဆက်တင် ဖွင့်မယ်"), "microphone off");
    entry.action = [] { openAppSettings(); };
    entry.persistent = true;
    messenger->showPersistent(std::move(entry));
    return true;
}

bool ChatViews::sendButtonActive(bool hasField, bool streaming, bool tapToOpen, bool enabled, const QString &text, bool busy) const
{
    return chatSendButtonActive(hasField, streaming, tapToOpen, enabled, text, busy);
}

QString ChatViews::sourcesPillText(int count) const { return chatSourcesPillText(l10nForCurrentLocale(), count); }
QString ChatViews::lightboxCounter(int index, int count) const { return chatLightboxCounter(index, count); }
double ChatViews::clampZoom(double scale) const { return chatClampZoom(scale); }

QString ChatViews::todoCardHeading(int count, bool added) const
{
    const AppLocalizations &l10n = l10nForCurrentLocale();
    // The count is filled in after the wording is chosen, so both languages need %1, wherever
    // their grammar puts it.
    return added ? l10n.text(QStringLiteral("Added %1 to your to-do list"), QStringLiteral("လုပ်စရာစာရင်းထဲ %1 ခု ထည့်ပြီးပါပြီ")).arg(count)
                 : l10n.text(QStringLiteral("Add %1 to your to-do list?"), QStringLiteral("လုပ်စရာစာရင်းထဲ %1 ခု ထည့်မလား?")).arg(count);
}

QString ChatViews::todoAddLabel(int count) const
{
    return l10nForCurrentLocale().text(QStringLiteral("Add %1"), QStringLiteral("%1 ခု ထည့်မယ်")).arg(count);
}

QString ChatViews::todoLineMeta(const QString &owner, const QString &dueDate) const
{
    QStringList parts;
    // A field of spaces alone counts as absent and leaves no stray separator. With neither field
    // the result is empty, not the two leading spaces on their own.
    if (!owner.trimmed().isEmpty())
        parts.append(owner.trimmed());
    if (!dueDate.trimmed().isEmpty())
        parts.append(dueDate.trimmed());
    return parts.isEmpty() ? QString() : QStringLiteral("  ") + parts.join(QStringLiteral(" · "));
}

QVariantList ChatViews::libraryPrompts() const
{
    QVariantList prompts;
    // The namespace is needed: inside this method the bare name means the method itself, which
    // hides the free function.
    for (const SuggestedPrompt &prompt : corvella::libraryPrompts()) {
        prompts.append(QVariantMap{{QStringLiteral("icon"), prompt.icon},
                                   {QStringLiteral("label"), prompt.label},
                                   {QStringLiteral("prompt"), prompt.prompt}});
    }
    return prompts;
}

void ChatViews::copyText(const QString &text) const
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

} // namespace corvella
