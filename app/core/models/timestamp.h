#pragma once

#include <QDateTime>
#include <QString>
#include <compare>
#include <optional>

namespace corvella {

// An instant with microsecond resolution. The backend's row times carry microseconds, which QDateTime would
// cut to milliseconds; ordering and page cursors need all of them, or two rows a few microseconds apart tie.
// A timestamp is either UTC or local: text with a zone designator reads as UTC (converted from its offset),
// text without one as local wall-clock time. Equality and ordering compare the instant only.
class Timestamp
{
public:
    Timestamp() = default;

    static Timestamp fromUsecsSinceEpoch(qint64 usecs, bool utc = true);
    static Timestamp fromDateTime(const QDateTime &dateTime);
    // Now, in UTC.
    static Timestamp now();

    // ISO-8601: a date ("2024-03-05" or "20240305"), optionally followed by "T", "t" or a blank and a time
    // ("13", "13:27", "13:27:05", "132705", with a fraction after "." or "," of any length; digits past the
    // sixth are dropped), optionally followed by "Z", "z" or an offset ("+05", "+05:30", "-0530").
    // Out-of-range fields fail. Empty when the text does not parse.
    static std::optional<Timestamp> tryParse(const QString &text);

    qint64 usecsSinceEpoch() const { return usecs; }
    bool isUtc() const { return utc; }

    Timestamp toUtc() const { return fromUsecsSinceEpoch(usecs, true); }
    Timestamp toLocal() const { return fromUsecsSinceEpoch(usecs, false); }

    // Millisecond precision, in UTC or local time as this timestamp is.
    QDateTime toDateTime() const;

    // "2024-03-05T13:27:05.123456Z": always UTC, always six fraction digits.
    QString toIsoString() const;
    // "2024-03-05T13:27:05.123" or, when the microseconds within the millisecond are not zero,
    // "2024-03-05T13:27:05.123456": the local wall-clock time without a zone designator, the form that
    // local files written by the app keep their times in.
    QString toLocalIsoText() const;

    friend bool operator==(const Timestamp &a, const Timestamp &b) { return a.usecs == b.usecs; }
    friend std::strong_ordering operator<=>(const Timestamp &a, const Timestamp &b) { return a.usecs <=> b.usecs; }

private:
    qint64 usecs = 0;
    bool utc = true;
};

} // namespace corvella
