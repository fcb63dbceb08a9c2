import QtQuick
import Corvella.Theme

// The card surface of thread cards, guide cards, reply tiles and skeleton cards: the community's fill, a
// one-point border and corners of 14.
Rectangle {
    color: AppTheme.community.card
    border.width: 1
    border.color: AppTheme.community.cardBorder
    radius: 14
}
