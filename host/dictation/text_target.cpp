/*
 * Finds the focused text box and places its caret by asking the accessibility tree one question at
 * a time. A lookup settles first whether the focus takes text, from its role where that is
 * decisive and otherwise from its interfaces and ancestors. The anchor builds on that lookup and
 * joins the box's bounds with the caret's. Each question suspends the coroutine and may go
 * unanswered, so every step has a fallback or ends with nothing.
 */
#include "host/dictation/text_target.h"

#include <algorithm>
#include <array>
#include <vector>

namespace corvella {

namespace {

const QString editableTextInterface = QStringLiteral("org.a11y.atspi.EditableText");
// An editable ancestor is looked for this far up, no further: a tree that never ends must not hold a take.
constexpr int kAncestorsLooked = 16;

// A range to measure: the selection, the caret itself, or the character before the caret.
struct CaretCandidate
{
    // A length of zero stands for the caret itself.
    int start = 0;
    int length = 0;
    bool characterBefore = false;
};

} // namespace

// A missing role is unlisted rather than neverText, so that the slower tests in takesText still
// get their say.
TextTarget::RoleKind TextTarget::kindOf(std::optional<int> role)
{
    if (!role)
        return RoleKind::unlisted;
    // Fields, text areas, combo boxes (also those one types into) and password fields take text.
    static constexpr std::array takes{entry, text, comboBox, passwordText};
    // Controls whose value can be set but that never hold typed text.
    static constexpr std::array never{checkBox,   radioButton, slider,       spinButton, pushButton, toggleButton,
                                      scrollBar,  colorChooser, progressBar, levelBar,   splitPane,  separator};
    if (std::find(takes.begin(), takes.end(), *role) != takes.end())
        return RoleKind::takesText;
    if (std::find(never.begin(), never.end(), *role) != never.end())
        return RoleKind::neverText;
    return RoleKind::unlisted;
}

bool TextTarget::plausibleCaret(const QRect &bounds)
{
    // Heights from 3 to 199 pass. A corner at exactly (0, 0) is refused, while (0, 40) is fine.
    // The width is not tested, because a bare caret may have none.
    return bounds.height() > 2 && bounds.height() < 200 && !(bounds.x() == 0 && bounds.y() == 0);
}

std::optional<QRect> TextTarget::combine(std::optional<QRect> caret, std::optional<QRect> box)
{
    // A caret at (300, 410) sized 1 by 18 in a box at (100, 400) sized 500 by 90 gives (100, 410)
    // sized 500 by 18.
    if (caret && box)
        return QRect(box->x(), caret->y(), box->width(), caret->height());
    if (caret)
        return caret;
    if (box && box->height() <= kSingleLineHeight)
        return box;
    return std::nullopt;
}

QCoro::Task<TextTarget::Lookup> TextTarget::lookup()
{
    if (!m_tree.available())
        co_return Lookup{};
    const AccessibleTree::Focus focus = co_await m_tree.focus();
    // An unreadable focus is reported as unavailable, the default kind, and not as noTextBox: not
    // knowing differs from knowing that there is no box.
    if (focus.kind == AccessibleTree::Focus::Kind::unreadable)
        co_return Lookup{};
    if (focus.kind == AccessibleTree::Focus::Kind::nothing)
        co_return Lookup{Lookup::Kind::noTextBox, {}, false};
    const std::optional<int> role = co_await m_tree.role(focus.object);
    const bool takes = co_await takesText(focus.object, role);
    if (!takes)
        co_return Lookup{Lookup::Kind::noTextBox, {}, false};
    // A password field counts as found, so callers have to look at secure before they type
    // anything.
    co_return Lookup{Lookup::Kind::found, focus.object, role == passwordText};
}

// The object is taken by value so that it lives in the coroutine's own frame across the waits.
QCoro::Task<bool> TextTarget::takesText(AccessibleObject object, std::optional<int> role)
{
    const RoleKind kind = kindOf(role);
    if (kind != RoleKind::unlisted)
        co_return kind == RoleKind::takesText;
    const std::optional<QStringList> offered = co_await m_tree.interfaces(object);
    if (offered && offered->contains(editableTextInterface))
        co_return true;
    const bool underEditable = co_await hasEditableAncestor(object);
    co_return underEditable;
}

// The climb starts at the parent; the object itself is not asked. An ancestor that gives no answer
// counts as not editable and the climb goes on, whereas a missing parent ends it.
QCoro::Task<bool> TextTarget::hasEditableAncestor(AccessibleObject object)
{
    AccessibleObject at = object;
    for (int level = 0; level < kAncestorsLooked; ++level) {
        const std::optional<AccessibleObject> up = co_await m_tree.parent(at);
        if (!up)
            co_return false;
        const std::optional<bool> editable = co_await m_tree.editable(*up);
        if (editable.value_or(false))
            co_return true;
        at = *up;
    }
    co_return false;
}

QCoro::Task<std::optional<QRect>> TextTarget::anchor()
{
    const Lookup found = co_await lookup();
    if (found.kind != Lookup::Kind::found)
        co_return std::nullopt;
    std::optional<QRect> box = co_await m_tree.extents(found.object);
    // An empty box is dropped so that combine can fall back on the caret alone instead of
    // returning a rectangle without width.
    if (box && (box->width() <= 0 || box->height() <= 0))
        box.reset();
    const std::optional<QRect> caret = co_await caretRect(found.object);
    co_return combine(caret, box);
}

QCoro::Task<std::optional<QRect>> TextTarget::caretRect(AccessibleObject object)
{
    std::vector<CaretCandidate> candidates;
    const std::optional<std::pair<int, int>> selected = co_await m_tree.selection(object);
    // An empty or reversed selection is treated as none, and the caret is asked for instead.
    if (selected && selected->second > selected->first) {
        candidates.push_back({selected->first, selected->second - selected->first, false});
    } else {
        const std::optional<int> caret = co_await m_tree.caretOffset(object);
        if (!caret)
            co_return std::nullopt;
        // The order is the order of preference. For a caret at 5, the empty range at 5 is measured
        // first and character 4 only if that fails.
        candidates.push_back({*caret, 0, false});
        // At the very start there is no character before; the caret's own range is all there is.
        if (*caret > 0)
            candidates.push_back({*caret - 1, 1, true});
    }
    for (const CaretCandidate &candidate : candidates) {
        std::optional<QRect> bounds;
        if (candidate.characterBefore)
            bounds = co_await m_tree.characterExtents(object, candidate.start);
        else
            bounds = co_await m_tree.rangeExtents(object, candidate.start, candidate.start + candidate.length);
        // Implausible bounds are treated like missing ones, so the next candidate gets its turn.
        if (!bounds || !plausibleCaret(*bounds))
            continue;
        if (!candidate.characterBefore)
            co_return bounds;
        // The caret stands at the right edge of the character before it.
        co_return QRect(bounds->x() + bounds->width(), bounds->y(), 1, bounds->height());
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> TextTarget::contents(AccessibleObject object)
{
    const std::optional<QString> value = co_await m_tree.text(object);
    // An empty text is an answer too; the count is asked for only when no text can be had, and 12
    // characters then give "#12".
    if (value)
        co_return value;
    const std::optional<int> count = co_await m_tree.characterCount(object);
    if (count)
        co_return QStringLiteral("#") + QString::number(*count);
    co_return std::nullopt;
}

} // namespace corvella
