/*
 * Maps assignee names and priorities to fixed colours. A name's colour depends on its text alone,
 * so nothing has to be stored to keep it the same.
 */
#include "features/todos/todo_look.h"

#include <array>

namespace corvella {

namespace {

constexpr std::array<QRgb, TodoLook::kSigneePaletteSize> kSignees{
    0xFF2E9E5B, // green
    0xFF2F6FDB, // blue
    0xFF7B4FD6, // violet
    0xFF1A8F94, // teal
    0xFF4B53C9, // indigo
    0xFFD6456A, // rose red
};

} // namespace

int TodoLook::signeeIndex(const QString &name)
{
    // Spaces around the name and its case do not count: " Ab " and "ab" both give 97 % 6 = 1, then
    // (1 + 98) % 6 = 3, teal. Taking the remainder at each step keeps the sum from overflowing on
    // long names.
    const QString key = name.trimmed().toLower();
    int sum = 0;
    for (const QChar unit : key)
        sum = (sum + unit.unicode()) % kSigneePaletteSize;
    return sum;
}

QColor TodoLook::signeePalette(int index)
{
    // The remainder of a negative number is negative in C++, hence the second step: -1 becomes -1
    // + 6 = 5, and 7 becomes 1.
    return QColor::fromRgba(kSignees.at(size_t(((index % kSigneePaletteSize) + kSigneePaletteSize) % kSigneePaletteSize)));
}

QColor TodoLook::priorityColor(const QString &priority)
{
    if (priority == QLatin1String("high"))
        return signeePalette(5);
    if (priority == QLatin1String("medium"))
        return dueTodayColor();
    return signeePalette(1);
}

} // namespace corvella
