#!/usr/bin/python3
"""A speech-dispatcher output module that writes down every text it is given instead of speaking.

speech-dispatcher starts it with the path of its configuration file, whose one setting
`CaptureFile "PATH"` names the file to write. Each message becomes one line
"SECONDS<TAB>KIND<TAB>TEXT": the wall-clock time it arrived, its kind (text, char, key or icon) and
its text without SSML tags, on one line. A message takes as long to "speak" as a synthesiser needs
for it (40 ms a character); one cut short by a stop before its end is written again as
"SECONDS<TAB>stopped<TAB>TEXT", so that a test can tell what a pupil would not have heard whole.
The replies' codes and words are those of speech-dispatcher's own modules.
"""
import html
import re
import sys
import threading
import time

SECONDS_PER_CHARACTER = 0.04


def capture_path(config):
    with open(config, encoding="utf-8") as settings:
        for line in settings:
            found = re.match(r'\s*CaptureFile\s+"([^"]+)"', line)
            if found:
                return found.group(1)
    sys.exit(f"speech_capture_module.py: no CaptureFile in {config}")


def plain(message):
    return " ".join(html.unescape(re.sub(r"<[^>]*>", "", message)).split())


class Module:
    def __init__(self, log):
        self.log = log
        self.lock = threading.Lock()
        self.speaking = None  # (text, timer) while a message is being "spoken"

    def reply(self, *lines):
        with self.lock:
            sys.stdout.write("".join(line + "\n" for line in lines))
            sys.stdout.flush()

    def note(self, kind, text):
        with self.lock:
            self.log.write(f"{time.time():.3f}\t{kind}\t{text}\n")

    def speak(self, kind, text):
        self.note(kind, text)
        self.reply("200 OK SPEAKING", "701 BEGIN")
        timer = threading.Timer(SECONDS_PER_CHARACTER * len(text), self.finished, args=(text,))
        with self.lock:
            self.speaking = (text, timer)
        timer.start()

    def finished(self, text):
        with self.lock:
            if self.speaking is None or self.speaking[0] != text:
                return
            self.speaking = None
        self.reply("702 END")

    def stop(self):
        with self.lock:
            speaking, self.speaking = self.speaking, None
        if speaking is None:
            return
        speaking[1].cancel()
        self.note("stopped", speaking[0])
        self.reply("703 STOP")


def main():
    module = Module(open(capture_path(sys.argv[1]), "a", encoding="utf-8", buffering=1))
    stdin = sys.stdin.buffer

    def block():
        """The lines up to the one that is only a full stop; a leading full stop is doubled."""
        lines = []
        for raw in stdin:
            line = raw.decode("utf-8", "replace").rstrip("\n")
            if line == ".":
                break
            lines.append(line[1:] if line.startswith(".") else line)
        return lines

    kinds = {"SPEAK": "text", "CHAR": "char", "KEY": "key", "SOUND_ICON": "icon"}
    settings = {"SET": ("203 OK RECEIVING SETTINGS", "203 OK SETTINGS RECEIVED"),
                "AUDIO": ("207 OK RECEIVING AUDIO SETTINGS", "203 OK AUDIO INITIALIZED"),
                "LOGLEVEL": ("207 OK RECEIVING LOGLEVEL SETTINGS", "203 OK LOGLEVEL SET")}
    for raw in stdin:
        command = raw.decode("utf-8", "replace").strip()
        if command == "INIT":
            module.reply("299-labwork speech capture", "299 OK LOADED SUCCESSFULLY")
        elif command in kinds:
            module.reply("202 OK RECEIVING MESSAGE")
            module.speak(kinds[command], plain("\n".join(block())))
        elif command in ("STOP", "PAUSE"):
            module.stop()
        elif command in settings:
            receiving, received = settings[command]
            module.reply(receiving)
            block()
            module.reply(received)
        elif command == "LIST VOICES":
            module.reply("200-capture\tru\tnone", "200-capture-en\ten\tnone", "200 OK VOICE LIST SENT")
        elif command.startswith("DEBUG"):
            module.reply("200 OK DEBUGGING")
        elif command == "QUIT":
            module.stop()
            module.reply("210 OK QUIT")
            return
        else:
            module.reply("300 ERR UNKNOWN COMMAND")


if __name__ == "__main__":
    main()
