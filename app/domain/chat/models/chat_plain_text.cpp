/*
 * Strips Markdown with regular expressions applied line by line, without a parser. markdownToPlain
 * unifies line ends, tracks whether it is inside a fence, hands ordinary lines to rewriteLine and
 * then limits blank lines; chatPreviewLine flattens that result into one line. The patterns sit in
 * one shared PlainRules object, built on first use and only read afterwards. The order of the
 * replacements matters, because an earlier one removes or alters characters that a later one would
 * match.
 */
#include "domain/chat/models/chat_plain_text.h"

#include <QRegularExpression>
#include <QStringList>

namespace corvella {

namespace {

// The rules are written in a dialect where \w is ASCII and \s any Unicode white space; PCRE's own \s is ASCII
// without Unicode properties, and with them \w would take in every script. So both are spelled out: {S} is
// the content of a class of Unicode white space, {W} that of ASCII word characters.
QRegularExpression chatPattern(QString pattern)
{
    static const QString space = QStringLiteral(
        "\\t\\n\\v\\f\\r \\x{0085}\\x{00A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}");
    static const QString word = QStringLiteral("A-Za-z0-9_");
    pattern.replace(QLatin1String("{S}"), space);
    pattern.replace(QLatin1String("{W}"), word);
    QRegularExpression expression(pattern);
    // Q_ASSERT stops a debug build on a malformed pattern; where asserts are compiled out, an
    // invalid expression simply matches nothing.
    Q_ASSERT(expression.isValid());
    return expression;
}

// No pattern sets the multiline option, so ^ and $ anchor to the whole string passed in; the
// anchored rules therefore need text already split into lines.
struct PlainRules
{
    // There is no end anchor, so an opening fence with a language name after it matches as well.
    QRegularExpression fence = chatPattern(QStringLiteral("^[{S}]*(```|~~~)"));
    // The back reference demands one repeated mark: "- - -" and "***" are rules, "-*-" is not.
    QRegularExpression rule = chatPattern(QStringLiteral("^[{S}]*([-*_])([{S}]*\\1){2,}[{S}]*$"));
    // White space must follow the hashes, so "#tag" keeps its hash.
    QRegularExpression heading = chatPattern(QStringLiteral("^[{S}]{0,3}#{1,6}[{S}]+"));
    QRegularExpression quote = chatPattern(QStringLiteral("^[{S}]*>[{S}]?"));
    QRegularExpression task = chatPattern(QStringLiteral("^([{S}]*)[-*+][{S}]+\\[[ xX]\\][{S}]+"));
    QRegularExpression bullet = chatPattern(QStringLiteral("^([{S}]*)[-*+][{S}]+"));
    // Group 2 ends at white space or a closing parenthesis, and what follows up to the
    // parenthesis, such as a quoted title, is matched but not captured. The alternative text in
    // group 1 may be empty.
    QRegularExpression image = chatPattern(QStringLiteral("!\\[([^\\]]*)\\]\\(([^){S}]+)[^)]*\\)"));
    QRegularExpression link = chatPattern(QStringLiteral("\\[([^\\]]+)\\]\\(([^){S}]+)[^)]*\\)"));
    QRegularExpression boldStars = chatPattern(QStringLiteral("\\*\\*(.+?)\\*\\*"));
    QRegularExpression boldUnderscores = chatPattern(QStringLiteral("__(.+?)__"));
    QRegularExpression strike = chatPattern(QStringLiteral("~~(.+?)~~"));
    // The look-arounds keep arithmetic intact: in "2 * 3 * 4" each star is followed by a space and
    // cannot open emphasis.
    QRegularExpression italicStars =
        chatPattern(QStringLiteral("(?<![{W}*])\\*(?![{S}])(.+?)(?<![{S}])\\*(?![{W}*])"));
    // An underscore next to an ASCII word character on its outer side is no delimiter, so
    // "snake_case_name" stays whole.
    QRegularExpression italicUnderscores = chatPattern(QStringLiteral("(?<![{W}])_(?![{S}])(.+?)(?<![{S}])_(?![{W}])"));
    QRegularExpression code = chatPattern(QStringLiteral("`([^`]+)`"));
    QRegularExpression trailingSpace = chatPattern(QStringLiteral("[{S}]+$"));
    QRegularExpression manyBreaks = chatPattern(QStringLiteral("\\n{3,}"));
    // At least one hyphen is required: "|---|:--:|" matches, a row of empty cells does not.
    QRegularExpression tableSeparator = chatPattern(QStringLiteral("^\\|?[{S}:|-]*-[{S}:|-]*\\|?$"));
    QRegularExpression leadingBullet = chatPattern(QStringLiteral("^•[{S}]*"));
    QRegularExpression spaceRun = chatPattern(QStringLiteral("[{S}]+"));
};

const PlainRules &plainRules()
{
    static const PlainRules rules;
    return rules;
}

// A null prefix removes the whole match. Otherwise group 1, the indent, is kept in front of the
// prefix, so "  - item" becomes "  • item". The test is for null, so an empty but non-null prefix
// would still keep the group.
QString replaceFirst(const QString &text, const QRegularExpression &pattern, const QString &keptGroupPrefix)
{
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return text;
    QString replacement = keptGroupPrefix.isNull() ? QString() : match.captured(1) + keptGroupPrefix;
    return text.left(match.capturedStart()) + replacement + text.mid(match.capturedEnd());
}

// Every match replaced by what make builds from it.
template<class Make>
QString replaceEach(const QString &text, const QRegularExpression &pattern, Make make)
{
    // last marks the end of the text already copied: each round adds the gap before the match and
    // then its replacement, and the tail follows after the loop. Replacements are not scanned
    // again.
    QString result;
    qsizetype last = 0;
    QRegularExpressionMatchIterator matches = pattern.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        result += QStringView(text).mid(last, match.capturedStart() - last);
        result += make(match);
        last = match.capturedEnd();
    }
    result += QStringView(text).mid(last);
    return result;
}

QString firstGroup(const QRegularExpressionMatch &match)
{
    return match.captured(1);
}

// Task boxes go before bullets, since "- [x] Milk" also fits the bullet rule, which would leave
// "[x]" behind. Images go before links, or the link inside an image would match and leave its "!".
// Bold goes before italics: "***x***" first becomes "*x*" and then "x".
QString rewriteLine(QString line)
{
    const PlainRules &rules = plainRules();
    line = replaceFirst(line, rules.heading, QString());
    line = replaceFirst(line, rules.quote, QString());
    line = replaceFirst(line, rules.task, QStringLiteral("• "));
    line = replaceFirst(line, rules.bullet, QStringLiteral("• "));
    line = replaceEach(line, rules.image, firstGroup);
    line = replaceEach(line, rules.link, [](const QRegularExpressionMatch &match) {
        const QString text = match.captured(1);
        const QString target = match.captured(2);
        // A link whose text is its own target is written once rather than repeated in parentheses.
        return text == target ? target : text + QStringLiteral(" (") + target + QLatin1Char(')');
    });
    line = replaceEach(line, rules.boldStars, firstGroup);
    line = replaceEach(line, rules.boldUnderscores, firstGroup);
    line = replaceEach(line, rules.strike, firstGroup);
    line = replaceEach(line, rules.italicStars, firstGroup);
    line = replaceEach(line, rules.italicUnderscores, firstGroup);
    line = replaceEach(line, rules.code, firstGroup);
    return line.remove(rules.trailingSpace);
}

// A table row's cells, trimmed and without the empty ones, joined by " · ".
QString tableCells(const QString &line)
{
    // The outer bars of a row produce empty pieces at both ends; dropping these turns "| a | | b
    // |" into "a · b".
    QStringList cells;
    for (const QString &cell : line.split(QLatin1Char('|'))) {
        const QString trimmed = cell.trimmed();
        if (!trimmed.isEmpty())
            cells << trimmed;
    }
    return cells.join(QStringLiteral(" · "));
}

} // namespace

QString markdownToPlain(const QString &markdown)
{
    const PlainRules &rules = plainRules();
    QString text = markdown;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines;
    bool insideFence = false;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // Any fence line flips the state and is dropped itself. After a fence that is never
        // closed, the remaining lines are kept as code.
        if (rules.fence.match(line).hasMatch()) {
            insideFence = !insideFence;
            continue;
        }
        // Rules are tested before rewriteLine, which would take "- - -" for a bullet. The empty
        // line put in place keeps the paragraphs apart.
        if (insideFence)
            lines << line;
        else if (rules.rule.match(line).hasMatch())
            lines << QString();
        else
            lines << rewriteLine(line);
    }
    QString joined = lines.join(QLatin1Char('\n'));
    // Runs on the joined text, so at most one blank line in a row remains, inside fenced code as
    // well.
    joined.replace(rules.manyBreaks, QStringLiteral("\n\n"));
    return joined.trimmed();
}

QString chatPreviewLine(const QString &markdown)
{
    const PlainRules &rules = plainRules();
    QStringList kept;
    for (const QString &rawLine : markdownToPlain(markdown).split(QLatin1Char('\n'))) {
        QString line = rawLine.trimmed();
        if (line.isEmpty())
            continue;
        // The bar is tested separately because the pattern also matches plain hyphens, such as a
        // "---" line kept from fenced code.
        if (line.contains(QLatin1Char('|')) && rules.tableSeparator.match(line).hasMatch())
            continue;
        // A bar at either end marks a table row; "a | b" without outer bars stays as it is.
        if (line.startsWith(QLatin1Char('|')) || line.endsWith(QLatin1Char('|')))
            line = tableCells(line);
        // A line that held just a bullet is empty after this, hence the second check.
        line = replaceFirst(line, rules.leadingBullet, QString());
        if (!line.isEmpty())
            kept << line;
    }
    return kept.join(QLatin1Char(' ')).replace(rules.spaceRun, QStringLiteral(" ")).trimmed();
}

} // namespace corvella
