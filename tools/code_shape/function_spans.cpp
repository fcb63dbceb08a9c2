/*
 * Finds the function bodies, classes and namespaces of a C++ text in one pass over its characters.
 * outlineOf() hands the text to an Outliner, which keeps a stack of open braces and, at a "{"
 * outside any function, judges what it opens from the words since the last statement ended. A
 * function is recorded when its "}" takes it off the stack. Strings, comments and directives must
 * be blanked beforehand, as codeOnly() does, since a brace in them would upset the stack.
 */
#include "function_spans.h"

#include <QRegularExpression>

#include <algorithm>

namespace corvella::codeshape {

namespace {

enum class Scope { Namespace, Class, Function, Other };

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Gives -1 when only spaces lie before, so callers check the result before indexing with it.
qsizetype previousNonSpace(const QString &code, qsizetype from)
{
    qsizetype i = from;
    while (i >= 0 && code[i].isSpace())
        --i;
    return i;
}

// The position of the "(" that the ")" at `close` ends, or -1.
qsizetype matchingOpen(const QString &code, qsizetype close)
{
    // Walking back from the ")" itself raises the depth to 1 first, so inner pairs cancel out: in
    // "f(g(1))" the last ")" leads to the "(" after f.
    int depth = 0;
    for (qsizetype i = close; i >= 0; --i) {
        if (code[i] == QLatin1Char(')'))
            ++depth;
        else if (code[i] == QLatin1Char('(') && --depth == 0)
            return i;
    }
    return -1;
}

// The words between a parameter list's ")" and a body's "{" that still make a function head.
const QRegularExpression &headTail()
{
    // Anchored at the end only, so whatever stands before the ")" is ignored: "int f() const
    // noexcept" and "auto f() -> int" both match, while "Provider<X> p" does not.
    static const QRegularExpression tail(QStringLiteral(
        R"(\)\s*(?:(?:const|noexcept|override|final|mutable|volatile|&&|&)\s*)*(?:->\s*[\w:<>,\s\*&]+?)?\s*$)"));
    return tail;
}

// The name written before the "(" at `open`: "A::b", "~A", "operator==".
QString nameBefore(const QString &code, qsizetype open)
{
    qsizetype end = previousNonSpace(code, open - 1);
    qsizetype start = end;
    while (start >= 0 && (isNameChar(code[start]) || code[start] == QLatin1Char(':') || code[start] == QLatin1Char('~')))
        --start;
    QString name = code.mid(start + 1, end - start);
    if (name.isEmpty()) {
        // An operator such as operator== or operator().
        const qsizetype op = code.lastIndexOf(QLatin1String("operator"), open);
        // The distance limit keeps an unrelated operator further up the text from lending its
        // name. For "A::operator==(" the distance is 10, and the walk back over "A::" keeps the
        // class in the name.
        if (op >= 0 && open - op < 16) {
            qsizetype nameStart = op;
            while (nameStart > 0 && (isNameChar(code[nameStart - 1]) || code[nameStart - 1] == QLatin1Char(':')))
                --nameStart;
            name = code.mid(nameStart, open - nameStart).simplified().remove(QLatin1Char(' '));
        }
    }
    return name;
}

// Holds the state of a single pass; run() does not reset it, so an object serves for one call.
class Outliner
{
public:
    explicit Outliner(const QString &code) : m_code(code)
    {
        for (qsizetype i = 0; i < code.size(); ++i) {
            if (code[i] == QLatin1Char('\n'))
                m_lineBreaks.append(i);
        }
    }

    SourceOutline run()
    {
        for (qsizetype i = 0; i < m_code.size(); ++i) {
            const QChar c = m_code[i];
            if (c == QLatin1Char('{'))
                open(i);
            else if (c == QLatin1Char('}'))
                close(i);
            else if (c == QLatin1Char(';') && !insideFunction())
                endStatement(i);
            else if (c == QLatin1Char(':') && !insideFunction())
                noteColon(i);
        }
        return m_outline;
    }

private:
    // One brace that is still open, with what is needed to write its FunctionSpan when it closes.
    struct Open
    {
        Scope scope;
        qsizetype at;
        QString name;
        bool outsideClass;
    };

    bool inside(Scope scope) const
    {
        return std::any_of(m_stack.cbegin(), m_stack.cend(), [scope](const Open &o) { return o.scope == scope; });
    }

    bool insideFunction() const { return inside(Scope::Function); }

    void endStatement(qsizetype at)
    {
        // The head of the next scope is read from here, so words of a finished statement cannot be
        // mistaken for part of it.
        m_statementStart = at + 1;
        // A ":" that looked like the start of an initialiser list was a conditional's or a label's.
        if (m_initListDepth == m_stack.size())
            m_initListDepth = -1;
    }

    // The name of the function whose parameter list ends at `close`, "lambda" for a lambda's.
    QString functionName(qsizetype close) const
    {
        const qsizetype openParen = matchingOpen(m_code, close);
        if (openParen < 0)
            return QStringLiteral("lambda");
        const qsizetype before = previousNonSpace(m_code, openParen - 1);
        if (before < 0 || m_code[before] == QLatin1Char(']'))
            return QStringLiteral("lambda");
        const QString name = nameBefore(m_code, openParen);
        return name.isEmpty() ? QStringLiteral("lambda") : name;
    }

    // A ":" after a function head starts a constructor's initialiser list, whose items' braces are not bodies.
    void noteColon(qsizetype at)
    {
        // Both halves of a "::" are skipped, or the qualifier in "A::b" would be taken for a lone
        // colon.
        const bool doubled = (at + 1 < m_code.size() && m_code[at + 1] == QLatin1Char(':'))
            || (at > 0 && m_code[at - 1] == QLatin1Char(':'));
        if (doubled || m_initListDepth >= 0)
            return;
        const QString head = m_code.mid(m_statementStart, at - m_statementStart);
        if (!headTail().match(head).hasMatch())
            return;
        // Remembers the stack depth as well as the fact, so that braces nested inside an item are
        // not compared with those of the list itself. The name is taken now, because at the body's
        // brace the nearest ")" may belong to an item.
        m_initListDepth = m_stack.size();
        m_pendingName = functionName(m_code.lastIndexOf(QLatin1Char(')'), at));
    }

    Scope scopeOpenedBy(const QString &head, QChar last, QString &name)
    {
        static const QRegularExpression ns(QStringLiteral(R"(\bnamespace\b([\w:\s]*)$)"));
        // The lazy run of words lets the name be the last word before "final" or the base list:
        // "enum class Kind" is matched from enum, with Kind as its name.
        static const QRegularExpression cls(QStringLiteral(
            R"(\b(class|struct|union|enum)\b\s*(?:\w+\s+)*?(\w+)?\s*(?:final\s*)?(?::[^{}]*)?$)"));
        if (const QRegularExpressionMatch match = ns.match(head); match.hasMatch()) {
            const QString named = match.captured(1).simplified();
            if (!named.isEmpty())
                m_outline.namespaces.append(named.split(QStringLiteral("::")));
            return Scope::Namespace;
        }
        if (const QRegularExpressionMatch match = cls.match(head); match.hasMatch()) {
            // Enums open a class scope but are not listed, and neither are unnamed types, as
            // neither can own a method defined outside.
            if (match.captured(1) != QLatin1String("enum") && !match.captured(2).isEmpty())
                m_outline.classes.append(match.captured(2));
            return Scope::Class;
        }
        // A lambda without a parameter list, such as "[this] {", has no ")" for headTail() to
        // find.
        if (last == QLatin1Char(']')) {
            name = QStringLiteral("lambda");
            return Scope::Function;
        }
        if (headTail().match(head).hasMatch()) {
            name = functionName(m_code.lastIndexOf(QLatin1Char(')'), m_statementStart + head.size()));
            return Scope::Function;
        }
        return Scope::Other;
    }

    void open(qsizetype at)
    {
        // Inside a function a brace is only tracked for balance. The heads of "if (x) {" or a loop
        // would otherwise pass headTail() and be taken for functions.
        if (insideFunction()) {
            m_stack.append({Scope::Other, at, {}, false});
            return;
        }
        const qsizetype before = previousNonSpace(m_code, at - 1);
        const QChar last = before >= 0 ? m_code[before] : QChar();
        Scope scope = Scope::Other;
        QString name;
        if (m_initListDepth == m_stack.size()) {
            // Inside an initialiser list "m_a{1}" is an item; the "{" after an item's ")" or "}" is the body.
            if (last == QLatin1Char(')') || last == QLatin1Char('}')) {
                scope = Scope::Function;
                name = m_pendingName;
                m_initListDepth = -1;
            }
        } else {
            scope = scopeOpenedBy(m_code.mid(m_statementStart, at - m_statementStart), last, name);
        }
        // The class test runs before the push, so it looks only at the enclosing scopes.
        m_stack.append({scope, at, name, !inside(Scope::Class)});
        if (m_initListDepth < 0)
            m_statementStart = at + 1;
    }

    void close(qsizetype at)
    {
        // A "}" without a partner is ignored, and a brace that never closes leaves no span.
        if (m_stack.isEmpty())
            return;
        const Open o = m_stack.takeLast();
        // Function scopes never nest, so spans are appended in the order in which they stand in
        // the text.
        if (o.scope == Scope::Function)
            m_outline.functions.append({o.name, lineOf(o.at), lineOf(at), o.outsideClass});
        if (!insideFunction() && m_initListDepth < 0)
            m_statementStart = at + 1;
    }

    int lineOf(qsizetype at) const
    {
        return int(std::lower_bound(m_lineBreaks.cbegin(), m_lineBreaks.cend(), at) - m_lineBreaks.cbegin()) + 1;
    }

    // Only a reference: the text must outlive the Outliner, as it does in outlineOf().
    const QString &m_code;
    QList<qsizetype> m_lineBreaks;
    SourceOutline m_outline;
    QList<Open> m_stack;
    qsizetype m_statementStart = 0;
    // The stack depth at which an initialiser list is being read, or -1 outside one.
    qsizetype m_initListDepth = -1;
    QString m_pendingName;
};

} // namespace

SourceOutline outlineOf(const QString &code)
{
    return Outliner(code).run();
}

} // namespace corvella::codeshape
