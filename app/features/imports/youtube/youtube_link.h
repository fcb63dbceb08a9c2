#pragma once

#include <QString>

namespace corvella {

// The link inside what the user pasted: the first "http://" or "https://" run up to white space, else the
// whole trimmed text (a bare video id, or a link whose scheme is in capitals).
QString extractYouTubeLink(const QString &text);

// Whether the text names one video: a bare 11-character id, or a watch, shorts, embed or live link on the
// video site, or a short link. Only a hint for the user: the backend checks the link itself before using it.
bool looksLikeYouTube(const QString &text);

// The site's two domains, as the link field's hint and the callout's hint show them.
inline constexpr auto kYouTubeWebDomain = "youtube.com";
inline constexpr auto kYouTubeShortDomain = "youtu.be";

} // namespace corvella
