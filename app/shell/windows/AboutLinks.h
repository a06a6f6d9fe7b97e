#pragma once
// The web sites behind the About window's two credits.
#include <QUrl>

namespace AboutLinks {

// The home page of the maker's brand Zindle.
inline const QUrl zindle{QStringLiteral("https://www.zindle.app/")};
// The home page of the maker Norva Works.
inline const QUrl norvaWorks{QStringLiteral("https://www.norvaworks.com/")};

}  // namespace AboutLinks
