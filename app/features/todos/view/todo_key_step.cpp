/*
 * Works out what a key press should do from the row order, the finished ids and the selection, and
 * returns it as data; the caller applies it. An empty list, or a selected id that is not on
 * screen, leaves Space and Enter without effect.
 */
#include "features/todos/view/todo_key_step.h"

#include <Qt>

namespace corvella {

TodoKeyStep TodoKeyStep::of(const QStringList &order, const QSet<QString> &done, const QString &selected, int key,
                            bool autoRepeat)
{
    TodoKeyStep step;
    if (order.isEmpty())
        return step;
    const qsizetype at = selected.isEmpty() ? -1 : order.indexOf(selected);
    const qsizetype last = order.size() - 1;
    switch (key) {
    case Qt::Key_Down:
        step.consumed = true;
        // Stops at the last row instead of wrapping; without a selection Down starts at the first
        // row and Up at the last.
        step.select = order.at(at < 0 ? 0 : std::min(at + 1, last));
        return step;
    case Qt::Key_Up:
        step.consumed = true;
        step.select = order.at(at < 0 ? last : std::max<qsizetype>(at - 1, 0));
        return step;
    case Qt::Key_Space: {
        if (autoRepeat || at < 0)
            return step;
        step.consumed = true;
        step.toggleId = order.at(at);
        // Of three rows, index 0 looks to 1 and index 2 back to 1; a lone row gives -1, so the
        // selection is cleared.
        const qsizetype next = at == last ? at - 1 : at + 1;
        const bool sameState = next >= 0 && next != at && done.contains(order.at(next)) == done.contains(order.at(at));
        step.select = sameState ? order.at(next) : QString();
        return step;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (autoRepeat || at < 0)
            return step;
        step.consumed = true;
        step.actionsId = order.at(at);
        return step;
    default:
        return step;
    }
}

} // namespace corvella
