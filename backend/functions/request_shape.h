#pragma once

#include "core/registries.h"

#include <QList>
#include <QString>

namespace corvella::backend {

// The shape of one key of a function's JSON request.
struct KeyShape {
    enum class Type { Text, Number, Bool, List, Object, TextOrNull };
    QString key;
    Type type = Type::Text;
    bool required = true;
    // For text: the longest value taken, in characters (-1: any); a longer one is answered 413.
    int maxChars = -1;
};

// Checks the request body against its shape: every required key present, every key of the right type and
// no key the function does not know. Answers 400 {"error", "code": "bad_request"} (413 with "too_large" for
// text over its length) and returns false when the body does not fit.
bool acceptBody(FunctionCall &call, const QList<KeyShape> &shape);

// Answers 401 and returns false when the caller is not a signed-in user.
bool acceptUser(FunctionCall &call);

// True for GET ?warm=1, which only wakes a function up; answers {"warm": true}.
bool answerWarmUp(FunctionCall &call);

// A stable id for the given parts, so that the same request gives the same answer.
QString stableId(const QStringList &parts);

// The first words of a text, for titles.
QString firstWords(const QString &text, int count);

} // namespace corvella::backend
