#pragma once

#include <QStringList>

#include <functional>

namespace platform {

// Breaks `text` at spaces into lines no wider than `maxWidth`, the way a word-wrapping label does:
// the spaces inside a line are kept as written (two spaces stay two), the spaces at a break are
// dropped, and a word wider than the line stands alone on its line.
QStringList wrapAtSpaces(const QString &text, int maxWidth,
                         const std::function<int(const QString &)> &widthOf);

} // namespace platform
