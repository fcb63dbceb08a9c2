/*
 * Runs ShapeCheck::checkSource() on short source texts held in a table and compares the findings,
 * as text, with the list the row expects. Qt Test calls findings_data() to fill the table and then
 * findings() once for each row; a separate test covers a QML file that is too long. Sources and
 * headers are passed as strings, so no file is read, and the limits are shrunk to a few lines so
 * that a small snippet can cross them.
 */
#include "shape_check.h"

#include <QTest>

using namespace corvella::codeshape;

// Small limits, so that a few lines show each rule.
static ShapeLimits smallLimits()
{
    // The checks report only what is over a limit: a body of exactly 4 lines or a file of exactly
    // 40 passes. Rows that expect a finding are therefore built one step past the limit.
    ShapeLimits limits;
    limits.fileLines = 40;
    limits.functionLines = 4;
    limits.propertiesOnChanged = 2;
    limits.notifyFolders = {QStringLiteral("app/features/home")};
    return limits;
}

class TestCodeShape : public QObject
{
    Q_OBJECT

private slots:
    void findings_data();
    void findings();
    void longFileIsNamedOnce();
};

void TestCodeShape::findings_data()
{
    // The values of a row are streamed in the order of these columns, and findings() fetches them
    // by the same names and types, so a change here has to be made in both places.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("ownHeader");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("short functions pass")
        << "app/core/a.cpp"
        << "int twice(int x)\n{\n    return 2 * x;\n}\n" << QString() << QStringList();
    QTest::newRow("a long free function is named at its first line")
        << "app/core/a.cpp"
        << "// header\nint sum(int a, int b)\n{\n    int s = a;\n    s += b;\n    return s;\n}\n" << QString()
        << QStringList{"app/core/a.cpp:3: function sum is 5 lines, over 4"};
    // Only run is expected: the lambda's braces lie inside a function and get no span of their
    // own.
    QTest::newRow("a lambda inside a function counts with it")
        << "app/core/a.cpp"
        << "void run()\n{\n    auto f = [](int x) {\n        return x;\n    };\n}\n" << QString()
        << QStringList{"app/core/a.cpp:2: function run is 5 lines, over 4"};
    QTest::newRow("a long lambda outside functions is a function")
        << "app/core/a.h"
        << "inline const Provider<X> p{\"p\", [](ProviderScope &scope) {\n    a();\n    b();\n    c();\n}};\n"
        << QString() << QStringList{"app/core/a.h:1: function lambda is 5 lines, over 4"};
    QTest::newRow("braces in strings, comments and directives do not count")
        << "app/core/a.cpp"
        << "#define OPEN {\nconst char *s = \"{{\"; // }\nconst char *r = R\"x(}{)x\";\nint f() { return '{'; }\n"
        << QString() << QStringList();
    QTest::newRow("a constructor is measured from its body, past braces of its initialiser list")
        << "app/core/a.cpp"
        << "A::A(int x)\n    : m_a{x}\n    , m_b(Thing{1, 2})\n{\n    go();\n    go();\n    go();\n}\n"
        << "class A {};" << QStringList{"app/core/a.cpp:4: function A::A is 5 lines, over 4"};
    QTest::newRow("inline methods in a class body")
        << "app/core/a.h"
        << "class A\n{\npublic:\n    int f() const\n    {\n        one();\n        two();\n        three();\n    }\n};\n"
        << QString() << QStringList{"app/core/a.h:5: function f is 5 lines, over 4"};
    // A::Inner::g is judged by its outermost class A, and thing::h has no class left once the
    // namespace is taken off.
    QTest::newRow("methods of the own header's class and of nested namespaces pass")
        << "app/core/a.cpp"
        << "namespace corvella::thing {\nvoid A::f() {}\nvoid A::Inner::g() {}\nvoid thing::h() {}\n}\n"
        << "namespace corvella::thing {\nclass A { struct Inner; };\n}\n" << QStringList();
    QTest::newRow("methods of a class declared elsewhere are named once")
        << "app/core/a_extra.cpp"
        << "void Other::f() {}\nvoid Other::g() {}\nvoid A::h() {}\n" << "class A : public QObject\n{\n};\n"
        << QStringList{"app/core/a_extra.cpp:1: defines methods of Other, which its own header does not declare"};
    QTest::newRow("a class defined in the source itself owns its methods")
        << "app/core/a.cpp" << "namespace {\nclass Helper { void f(); };\n}\nvoid Helper::f() {}\n" << QString()
        << QStringList();
    QTest::newRow("properties on one changed signal in a notify folder")
        << "app/features/home/m.h"
        << "class M {\n    Q_PROPERTY(int a READ a NOTIFY changed)\n    Q_PROPERTY(int b READ b NOTIFY changed)\n"
           "    Q_PROPERTY(int c READ c NOTIFY changed)\n};\n"
        << QString() << QStringList{"app/features/home/m.h:1: 3 properties notify one generic changed signal, over 2"};
    // Only b counts here: aChanged and changedAgain are other signal names, so the count is 1 and
    // stays within 2.
    QTest::newRow("grouped signals in a notify folder pass")
        << "app/features/home/m.h"
        << "class M {\n    Q_PROPERTY(int a READ a NOTIFY aChanged)\n    Q_PROPERTY(int b READ b NOTIFY changed)\n"
           "    Q_PROPERTY(int c READ c NOTIFY changedAgain)\n};\n"
        << QString() << QStringList();
    QTest::newRow("one changed signal outside the notify folders passes")
        << "app/features/tour/m.h"
        << "class M {\n    Q_PROPERTY(int a READ a NOTIFY changed)\n    Q_PROPERTY(int b READ b NOTIFY changed)\n"
           "    Q_PROPERTY(int c READ c NOTIFY changed)\n};\n"
        << QString() << QStringList();
}

void TestCodeShape::findings()
{
    QFETCH(QString, path);
    QFETCH(QString, source);
    QFETCH(QString, ownHeader);
    QFETCH(QStringList, expected);

    // The root is not used by checkSource(), so any path does.
    const ShapeCheck check(QStringLiteral("."), smallLimits());
    QStringList found;
    for (const ShapeFinding &finding : check.checkSource(path, source, ownHeader))
        found.append(finding.text());
    // The lists are compared in order, so a row expecting several findings must list them as
    // checkSource() appends them: file length, functions, foreign methods, then properties.
    QCOMPARE(found, expected);
}

void TestCodeShape::longFileIsNamedOnce()
{
    // GIVEN a QML file one line over the limit, made of short lines
    const QString source = QStringLiteral("Item {}\n").repeated(41);
    // The source has 41 line breaks and ends with one, which makes 41 lines against a limit of 40.
    const ShapeCheck check(QStringLiteral("."), smallLimits());

    // WHEN it is checked THEN the file is named once, at its first line
    const QList<ShapeFinding> findings = check.checkSource(QStringLiteral("app/features/a/A.qml"), source, {});
    QCOMPARE(findings.size(), 1);
    QCOMPARE(findings.first().text(), QStringLiteral("app/features/a/A.qml:1: 41 lines, over 40"));
}

QTEST_GUILESS_MAIN(TestCodeShape)
#include "tst_code_shape.moc"
