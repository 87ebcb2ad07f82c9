#pragma once

#include <QObject>

class QIODevice;

namespace platform {
class MessagePump;
}
namespace ui {
class TmainForm;
}

namespace script {

class JsonLine;

// Writes what the bench and the window do as JSON Lines, each line with "pm", the number of
// ProcessMessages calls made so far.
class TraceWriter : public QObject
{
    Q_OBJECT
public:
    TraceWriter(ui::TmainForm &form, platform::MessagePump &pump, QIODevice &out, QObject *parent = nullptr);

    void unsent(int line);
    // False once a line could not be written.
    bool written() const { return written_; }
    // The last line: where everything ended up, once every handler has returned.
    void final(bool closed);

private:
    JsonLine start(const char *event) const;
    void write(const JsonLine &line);

    ui::TmainForm &form_;
    platform::MessagePump &pump_;
    QIODevice &out_;
    bool written_ = true;
};

} // namespace script
