#pragma once

#include <QAbstractNativeEventFilter>

namespace platform {

// What a native event filter may answer the system with: qintptr in Qt 6, long in Qt 5. Taken from
// Qt's own declaration, so an override spelt with it matches whichever Qt is built against.
template <typename>
struct NativeEventFilterResult;
template <typename Filter, typename Result>
struct NativeEventFilterResult<bool (Filter::*)(const QByteArray &, void *, Result *)>
{
    using type = Result;
};
using NativeEventResult =
    NativeEventFilterResult<decltype(&QAbstractNativeEventFilter::nativeEventFilter)>::type;

} // namespace platform
