#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace corvella::codeshape {

// A function body found in a C++ source: a free function, a method defined in or outside its class, or a
// lambda outside any other function (such as a provider's factory). Lambdas inside a function count as part of
// that function.
struct FunctionSpan
{
    // As written before the parameters ("NotesRepository::load", "refresh"); "lambda" for a lambda.
    QString name;
    int firstLine = 0;
    int lastLine = 0;
    // Whether the body stands outside every class body, so that a qualified name names the class it belongs to.
    bool outsideClass = false;

    int lines() const { return lastLine - firstLine + 1; }
};

// What a C++ source declares and defines, read from its text (see codeOnly) by its braces and the words before
// them. It is a reader of this project's style, not a C++ parser: it needs balanced braces and no macros that
// open or close them.
struct SourceOutline
{
    QList<FunctionSpan> functions;
    // Classes, structs and unions whose bodies the source holds, nested ones by their own name.
    QStringList classes;
    QStringList namespaces;
};

SourceOutline outlineOf(const QString &code);

} // namespace corvella::codeshape
