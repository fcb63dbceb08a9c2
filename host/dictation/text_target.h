#pragma once

#include "host/platform/accessible_tree.h"

#include <QRect>

#include <QCoro/QCoroTask>

#include <optional>

namespace corvella {

// The focused text box of whatever application is in front, read through the desktop's accessibility tree:
// whether there is one, where its caret is (for the overlay) and a fingerprint of what it holds (to see a
// paste land). Keeps nothing between calls: every answer is asked for afresh.
class TextTarget
{
public:
    // Roles by their number in the accessibility tree's table.
    enum Role : int {
        checkBox = 7,
        colorChooser = 9,
        comboBox = 11,
        passwordText = 40,
        progressBar = 42,
        pushButton = 43,
        radioButton = 44,
        scrollBar = 48,
        separator = 50,
        slider = 51,
        spinButton = 52,
        splitPane = 53,
        text = 61,
        toggleButton = 62,
        entry = 79,
        levelBar = 103,
    };
    enum class RoleKind { takesText, neverText, unlisted };

    struct Lookup
    {
        enum class Kind { found, noTextBox, unavailable };
        Kind kind = Kind::unavailable;
        AccessibleObject object;
        // A password field: the desktop's form of secure input, where nothing is typed for the user.
        bool secure = false;
    };

    // A single-line field is at most this high; a taller box without a caret gives no anchor.
    static constexpr int kSingleLineHeight = 120;

    explicit TextTarget(AccessibleTree &tree) : m_tree(tree) { }

    QCoro::Task<Lookup> lookup();
    // Where the caret is, in the screen's coordinates, or nothing.
    QCoro::Task<std::optional<QRect>> anchor();
    // The box's text, else "#" and its character count, else nothing.
    QCoro::Task<std::optional<QString>> contents(AccessibleObject object);

    static RoleKind kindOf(std::optional<int> role);
    // A caret's bounds are believed only when they look like a line of text somewhere on the screen.
    static bool plausibleCaret(const QRect &bounds);
    // The caret's line across the whole box; the caret alone; else a single-line box; else nothing.
    static std::optional<QRect> combine(std::optional<QRect> caret, std::optional<QRect> box);

private:
    QCoro::Task<bool> takesText(AccessibleObject object, std::optional<int> role);
    QCoro::Task<bool> hasEditableAncestor(AccessibleObject object);
    QCoro::Task<std::optional<QRect>> caretRect(AccessibleObject object);

    AccessibleTree &m_tree;
};

} // namespace corvella
