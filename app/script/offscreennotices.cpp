/*
 * Puts a message handler before the one already installed; it drops warnings that begin with a
 * listed prefix and hands on the rest.
 */
#include "offscreennotices.h"

#include <QString>
#include <QtGlobal>

#include <array>

namespace script {
namespace {

constexpr std::array droppedPrefixes = {"QStandardPaths: XDG_RUNTIME_DIR not set",
                                        "This plugin does not support propagateSizeHints()"};

QtMessageHandler passOn = nullptr;

void filter(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg) {
        for (const char *prefix : droppedPrefixes)
            if (message.startsWith(QLatin1String(prefix)))
                return;
    }
    passOn(type, context, message);
}

} // namespace

void dropOffscreenNotices()
{
    // Call once: a second call would store filter in passOn, which would then call itself without
    // end.
    passOn = qInstallMessageHandler(filter);
}

} // namespace script
