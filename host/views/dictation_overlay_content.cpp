/*
 * Turns the state set on it into what the overlay's pill or card shows. The setters store their
 * input through assign(), which emits the one contentChanged signal that all the properties share,
 * so bindings read the derived values again. Those values are computed on each read and not
 * cached. They start from row(), which reduces the phase map's "kind" to a row name; the icon,
 * tone, texts and buttons are then chosen by that name, with details taken from the phase's other
 * keys.
 */
#include "host/views/dictation_overlay_content.h"

#include <QHash>

namespace corvella {

namespace {

// The controller names its message icons as symbols; these are the overlay's pictures for them. A symbol
// without a picture of its own gets the plain notice sign rather than nothing.
QString overlayIconFor(const QString &symbol)
{
    // Built once, on the first call. "mic.slash" gives "mic-slash", while an empty or unlisted
    // symbol gives "notice".
    static const QHash<QString, QString> pictures{
        {QStringLiteral("record.circle"), QStringLiteral("record-circle")},
        {QStringLiteral("lock.shield"), QStringLiteral("lock-shield")},
        {QStringLiteral("mic.slash"), QStringLiteral("mic-slash")},
        {QStringLiteral("hand.raised"), QStringLiteral("hand-raised")},
        {QStringLiteral("person.wave.2"), QStringLiteral("person-wave")},
        {QStringLiteral("ear"), QStringLiteral("ear")},
    };
    return pictures.value(symbol, QStringLiteral("notice"));
}

} // namespace

DictationOverlayContent::DictationOverlayContent(QObject *parent)
    : QObject(parent)
{
}

template <typename T> void DictationOverlayContent::assign(T &field, const T &value)
{
    // Returning before the signal keeps a repeated value from making the views evaluate everything
    // again. The phase and the labels are compared as whole maps, by content.
    if (field == value)
        return;
    field = value;
    emit contentChanged();
}

void DictationOverlayContent::setPhase(const QVariantMap &phase) { assign(m_phase, phase); }
void DictationOverlayContent::setCopies(bool copies) { assign(m_copies, copies); }
void DictationOverlayContent::setHandsFreeSetting(bool on) { assign(m_handsFreeSetting, on); }
void DictationOverlayContent::setSessionHandsFree(bool on) { assign(m_sessionHandsFree, on); }
void DictationOverlayContent::setListeningHint(const QString &hint) { assign(m_listeningHint, hint); }
void DictationOverlayContent::setOutputTag(const QString &tag) { assign(m_outputTag, tag); }
void DictationOverlayContent::setLabels(const QVariantMap &labels) { assign(m_labels, labels); }

void DictationOverlayContent::setWritingMs(qint64 ms)
{
    // All negative values become -1, so different ways of saying "not known" compare equal in
    // assign(): after the initial -1, setting -5 emits nothing.
    assign(m_writingMs, ms < 0 ? qint64(-1) : ms);
}

QString DictationOverlayContent::text(const QString &key, const QString &english) const
{
    // An empty label the app sent counts: the app chose to show nothing there.
    const auto found = m_labels.constFind(key);
    return found != m_labels.constEnd() ? found->toString() : english;
}

QString DictationOverlayContent::row() const
{
    const QString phaseKind = kind();
    // The card is the one row whose name differs from its kind, so it is translated before the
    // list below is consulted.
    if (phaseKind == QLatin1String("copyCard"))
        return QStringLiteral("card");
    // These kinds serve as row names unchanged. A missing or unknown kind falls through to
    // "listening", so a new kind needs an entry here as well as its icon, tone and text.
    static const QStringList ownRows{QStringLiteral("writing"), QStringLiteral("inserted"), QStringLiteral("copied"),
                                     QStringLiteral("cancelled"), QStringLiteral("unheard"), QStringLiteral("refused")};
    return ownRows.contains(phaseKind) ? phaseKind : QStringLiteral("listening");
}

QString DictationOverlayContent::icon() const
{
    const QString shown = row();
    if (shown == QLatin1String("writing"))
        return QStringLiteral("pencil");
    if (shown == QLatin1String("inserted") || shown == QLatin1String("copied"))
        return QStringLiteral("check-circle");
    if (shown == QLatin1String("cancelled"))
        return QStringLiteral("x-circle");
    // The only row whose picture comes from the phase itself, through its "icon" symbol.
    if (shown == QLatin1String("unheard"))
        return overlayIconFor(m_phase.value(QStringLiteral("icon")).toString());
    if (shown == QLatin1String("refused"))
        return QStringLiteral("warning-triangle");
    if (shown == QLatin1String("card"))
        return QStringLiteral("clipboard");
    return QString();
}

QString DictationOverlayContent::iconTone() const
{
    const QString shown = row();
    if (shown == QLatin1String("writing"))
        return QStringLiteral("accent");
    if (shown == QLatin1String("inserted") || shown == QLatin1String("copied"))
        return QStringLiteral("success");
    if (shown == QLatin1String("cancelled"))
        return QStringLiteral("muted");
    if (shown == QLatin1String("refused"))
        return QStringLiteral("refusal");
    // Reached by "unheard", "card" and "listening".
    return QStringLiteral("warning");
}

QString DictationOverlayContent::listeningLine() const
{
    // Copying is tested first: with a hands-free flag also set, the line still speaks of
    // finishing, not of inserting. After that, either hands-free flag is enough to replace
    // "release" with "press again".
    if (m_copies)
        return text(QStringLiteral("dictListeningCopy"), QStringLiteral("Listening · press again to finish"));
    if (m_handsFreeSetting || m_sessionHandsFree)
        return text(QStringLiteral("dictListeningHandsFree"), QStringLiteral("Listening · press again to insert"));
    return text(QStringLiteral("dictListening"), QStringLiteral("Listening · release to insert"));
}

QString DictationOverlayContent::writingLabel() const
{
    // U+2192 is the right arrow. A tag that contains it, such as "DE → EN", is taken to mean a
    // translation; one without it gives the transcribing label.
    if (m_outputTag.contains(QChar(0x2192)))
        return text(QStringLiteral("dictTranslating"), QStringLiteral("Translating…"));
    return text(QStringLiteral("dictWriting"), QStringLiteral("Transcribing…"));
}

QString DictationOverlayContent::mainText() const
{
    const QString shown = row();
    // A hint replaces the usual line, and mainWarns() tests for the same hint, so the two
    // conditions have to change together.
    if (shown == QLatin1String("listening"))
        return m_listeningHint.isEmpty() ? listeningLine() : m_listeningHint;
    // At 11999 ms the writing label still shows; at 12000 the slow line takes its place, and
    // shimmers() and dots() turn false at the same moment.
    if (shown == QLatin1String("writing"))
        return slow() ? text(QStringLiteral("dictSlow"), QStringLiteral("Taking a while · Esc to stop")) : writingLabel();
    if (shown == QLatin1String("inserted"))
        return text(QStringLiteral("dictInserted"), QStringLiteral("Inserted"));
    if (shown == QLatin1String("copied"))
        return text(QStringLiteral("dictCopied"), QStringLiteral("Copied"));
    if (shown == QLatin1String("cancelled"))
        return text(QStringLiteral("dictCancelled"), QStringLiteral("Cancelled"));
    if (shown == QLatin1String("card"))
        return text(QStringLiteral("dictCopiedTitle"), QStringLiteral("Copied — ready to paste"));
    // Left for "unheard" and "refused", whose wording comes with the phase; without a "message"
    // the line is empty.
    return m_phase.value(QStringLiteral("message")).toString();
}

bool DictationOverlayContent::mainWarns() const
{
    const QString shown = row();
    // slow() checks the kind itself, so it needs no row test here.
    return (shown == QLatin1String("listening") && !m_listeningHint.isEmpty()) || slow();
}

bool DictationOverlayContent::shimmers() const
{
    return row() == QLatin1String("writing") && !slow();
}

bool DictationOverlayContent::dots() const
{
    // Zero counts as a known time. With -1 the label shimmers without dots, and from kSlowMs on
    // shimmers() ends both.
    return shimmers() && m_writingMs >= 0;
}

QString DictationOverlayContent::secondaryText() const
{
    const QString shown = row();
    // The key constant ends in a space, so the parts join as "Ctrl+Alt+V to paste again"; only the
    // second part can be replaced by a label.
    if (shown == QLatin1String("inserted"))
        return QLatin1String(kPasteAgainKeys) + text(QStringLiteral("dictPasteAgain"), QStringLiteral("to paste again"));
    if (shown == QLatin1String("copied"))
        return text(QStringLiteral("dictPressCmdV"), QStringLiteral("press Ctrl+V to paste"));
    if (shown == QLatin1String("card"))
        return m_phase.value(QStringLiteral("why")).toString();
    return QString();
}

QString DictationOverlayContent::tagText() const
{
    return row() == QLatin1String("listening") ? m_outputTag : QString();
}

bool DictationOverlayContent::copyButton() const
{
    const QString shown = row();
    // The phase's "flag" depends on the row: for "refused" it brings the copy button, while for
    // the card, which has that button regardless, it brings the settings button.
    return shown == QLatin1String("card") || (shown == QLatin1String("refused") && flag());
}

bool DictationOverlayContent::settingsButton() const
{
    return row() == QLatin1String("card") && flag();
}

QString DictationOverlayContent::cardText() const
{
    // The card's title is fixed text from mainText(), so the phase's "message" appears here as the
    // body instead.
    return row() == QLatin1String("card") ? m_phase.value(QStringLiteral("message")).toString() : QString();
}

} // namespace corvella
