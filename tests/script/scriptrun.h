#pragma once

#include <QJsonObject>
#include <QString>

#include <vector>

// Plays a script on a fresh main window in this process, as labwork-script does.
struct ScriptRun
{
    std::vector<QJsonObject> trace;
    QByteArray text;

    const QJsonObject & final() const { return trace.back(); }
    // The trace lines of one kind, in order.
    std::vector<QJsonObject> events(const char *ev) const;
    // The angles drawn on one meter ("A" or "V"), in order.
    std::vector<int> angles(const char *meter) const;
    std::vector<int> unsentLines() const;
};

ScriptRun playScript(const QString &script);
