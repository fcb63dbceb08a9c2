/*
 * Writes a note's segments as one HTML string and reads the links of that string back as actions.
 * Each setter stores its value and calls rebuild, which writes the text anew from the first
 * segment and signals only when it differs. The view raises the limit through growFor as the
 * reader scrolls, and passes the player's position through activeFor to set activeIndex. rebuild
 * and linkAction share the two link schemes, so a change to a link's form has to be made in both.
 */
#include "features/notes/body/qml/transcript_turns_model.h"

#include "core/l10n/app_localizations.h"

#include <QUrl>

#include <algorithm>
#include <cstring>

namespace corvella {

namespace {

QString css(const QColor &color)
{
    return color.name(QColor::HexRgb);
}

// Names and spoken text would otherwise be read as markup: "a < b" becomes "a &lt; b".
QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

TranscriptTurnsModel::TranscriptTurnsModel(QObject *parent)
    : QObject(parent)
{
}

QVariant TranscriptTurnsModel::note() const
{
    return m_note ? QVariant::fromValue(*m_note) : QVariant();
}

void TranscriptTurnsModel::setNote(const QVariant &note)
{
    m_note = noteFromVariant(note);
    rebuild();
    emit noteChanged();
    // playable and complete are both derived from the note, so they are announced with it. The
    // limit and the active index keep their values from the note before.
    emit playableChanged();
    emit limitChanged();
}

void TranscriptTurnsModel::setDark(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    rebuild();
    emit darkChanged();
}

void TranscriptTurnsModel::setHasLocalAudio(bool has)
{
    if (m_hasLocalAudio == has)
        return;
    m_hasLocalAudio = has;
    rebuild();
    emit hasLocalAudioChanged();
    emit playableChanged();
}

void TranscriptTurnsModel::setActiveIndex(int index)
{
    if (m_activeIndex == index)
        return;
    m_activeIndex = index;
    // Playback past what is written (a seek from the player bar) writes on to the segment playing, so that
    // its highlight can be seen.
    const bool grows = m_limit >= 0 && index >= m_limit;
    // With a limit of 40, segment 45 gives max(46, 80) = 80 and segment 100 gives max(101, 80) =
    // 101. The result may pass the number of segments; rebuild cuts it to size.
    if (grows)
        m_limit = std::max(index + 1, m_limit * 2);
    rebuild();
    emit activeIndexChanged();
    if (grows)
        emit limitChanged();
}

void TranscriptTurnsModel::setLanguageCode(const QString &code)
{
    if (m_languageCode == code)
        return;
    m_languageCode = code;
    // The code only triggers the rebuild, which takes its words from the current locale.
    rebuild();
    emit languageCodeChanged();
}

void TranscriptTurnsModel::setLimit(int limit)
{
    if (m_limit == limit)
        return;
    m_limit = limit;
    rebuild();
    emit limitChanged();
}

// Also true without a note, which is what lets growFor use the note after this check.
bool TranscriptTurnsModel::complete() const
{
    return m_limit < 0 || !m_note || m_limit >= m_note->segments().size();
}

bool TranscriptTurnsModel::growFor(double shownBottom, double writtenHeight, double ahead)
{
    if (complete() || writtenHeight - shownBottom >= ahead)
        return false;
    const qsizetype count = m_note->segments().size();
    // With 150 segments a limit of 40 goes to 80 and then to 150. The floor of 1 gets a limit of 0
    // moving, as doubling alone would leave it at 0.
    setLimit(int(std::min<qsizetype>(count, std::max(1, m_limit) * 2)));
    return true;
}

int TranscriptTurnsModel::activeFor(bool hasSource, bool playing, double positionMs) const
{
    // Without audio no segment can be playing, and -1 matches no segment in rebuild.
    if (!m_note || !playable())
        return -1;
    return activeTurnIndex(m_note->segments(), hasSource, playing, qint64(positionMs));
}

QVariantMap TranscriptTurnsModel::linkAction(const QString &link) const
{
    // "seek:12500" gives a seekMs of 12500, the segment's start as rebuild wrote it.
    if (link.startsWith(QLatin1String(kSeekScheme)))
        return {{QStringLiteral("seekMs"), link.mid(int(strlen(kSeekScheme))).toLongLong()}};
    if (link.startsWith(QLatin1String(kConfirmScheme)) && m_note) {
        const QString label = QUrl::fromPercentEncoding(link.mid(int(strlen(kConfirmScheme))).toUtf8());
        // The link carries only the voice label. The suggestion is worked out again from the note
        // as it is now, and is empty when that label has none.
        const std::optional<WhoSpokeCard> card = whoSpokeOf(*m_note);
        const QString suggested = card ? suggestedNames(personRows(*card, m_note->speakers())).value(label) : QString();
        return {{QStringLiteral("label"), label}, {QStringLiteral("suggested"), suggested}};
    }
    return {};
}

void TranscriptTurnsModel::rebuild()
{
    QString html;
    if (m_note) {
        const AppLocalizations &l10n = l10nForCurrentLocale();
        const std::optional<WhoSpokeCard> card = whoSpokeOf(*m_note);
        QList<PersonRow> rows;
        if (card)
            rows = personRows(*card, m_note->speakers());
        // Speakers without a person row get colours in the order they are met. As every rebuild
        // starts at the first segment, they keep their colours when the limit grows.
        TurnColorMap colors(rows);
        const QHash<QString, QString> suggestions = suggestedNames(rows);
        // The time has a colour of its own only while it is a link; without audio it takes the
        // muted ink.
        const QColor timeColor = QColor::fromRgba(playable() ? (m_dark ? 0xFF5FD4DA : 0xFF1A7278)
                                                             : (m_dark ? 0xFFA6B8C9 : 0xFF465F78));
        const QColor textColor = QColor::fromRgba(m_dark ? 0xFFEEF3F7 : 0xFF172839);
        const QColor muted = QColor::fromRgba(m_dark ? 0xFFA6B8C9 : 0xFF465F78);
        const QString highlightCss = QStringLiteral("rgba(35,145,150,%1)").arg(m_dark ? 0.18 : 0.10);

        std::optional<QString> previous;
        const QList<NoteSegment> &segments = m_note->segments();
        const qsizetype written = m_limit < 0 ? segments.size() : std::min<qsizetype>(m_limit, segments.size());
        html.reserve(written * 160);
        for (qsizetype i = 0; i < written; ++i) {
            const NoteSegment &segment = segments.at(i);
            const std::optional<QString> speaker = turnSpeaker(segment, m_note->speakers());
            // A segment without a speaker starts no turn and leaves `previous` alone, so A,
            // nobody, A shows A's name once.
            const bool newTurn = speaker && speaker != previous;
            const int top = i == 0 ? 0 : (newTurn ? 12 : 2);
            const bool active = i == m_activeIndex;
            html += QStringLiteral("<p style=\"margin-top:%1px; margin-bottom:0px;%2\">")
                        .arg(top)
                        .arg(active ? QStringLiteral(" background-color:%1;").arg(highlightCss) : QString());
            if (newTurn) {
                const QColor dot = speakerDotColor(colors.colorFor(*speaker), m_dark);
                // Trimmed as speakerNameFace trims it, so that the suggestion and the link refer
                // to the same label.
                const QString label = segment.speakerLabel.value_or(QString()).trimmed();
                const SpeakerNameFace face = speakerNameFace(l10n, segment.speakerLabel, *speaker,
                                                             suggestions.value(label), card.has_value());
                html += QStringLiteral("<span style=\"color:%1;\">&#9679;</span>&nbsp;&nbsp;").arg(css(dot));
                const QString nameSpan = QStringLiteral("<span style=\"color:%1; font-weight:600;\">%2</span>")
                                             .arg(css(dot), escaped(face.name));
                if (face.form == SpeakerNameFace::Form::Suggested) {
                    // All four values go in through one arg call. An encoded label may hold "%20",
                    // which a further arg in a chain would take for a placeholder.
                    html += QStringLiteral("<a href=\"%1%2\" style=\"color:%3; text-decoration:underline;\">%4</a>")
                                .arg(QLatin1String(kConfirmScheme), QString::fromUtf8(QUrl::toPercentEncoding(label)),
                                     css(dot), escaped(face.name));
                    html += QStringLiteral("<span style=\"color:%1;\">?</span>").arg(css(muted));
                } else {
                    html += nameSpan;
                }
                if (!face.secondary.isEmpty())
                    html += QStringLiteral("<span style=\"color:%1;\"> · %2</span>").arg(css(muted), escaped(face.secondary));
                html += QStringLiteral("&nbsp;&nbsp;");
            }
            const QString time = turnTimeText(segment.startMs);
            if (playable())
                html += QStringLiteral("<a href=\"%1%2\" style=\"color:%3; font-size:12px; font-weight:600; text-decoration:none;\">%4</a>")
                            .arg(QLatin1String(kSeekScheme)).arg(segment.startMs).arg(css(timeColor), time);
            else
                html += QStringLiteral("<span style=\"color:%1; font-size:12px; font-weight:600;\">%2</span>")
                            .arg(css(timeColor), time);
            // One arg call here too, so that a "%1" in the spoken text stays as it is.
            html += QStringLiteral("<br/><span style=\"color:%1;\">%2</span></p>").arg(css(textColor), escaped(segment.text));
            if (speaker)
                previous = speaker;
        }
    }
    // An unchanged text is not announced, which spares the view from laying out the document
    // again.
    if (html == m_html)
        return;
    m_html = html;
    emit htmlChanged();
}

} // namespace corvella
