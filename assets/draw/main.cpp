// Draws every picture of the program and writes it in its format into the folder given
// (assets/pictures), where the build embeds it.

#include "catalogue.h"

#include <QDir>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

// Walks the catalogue once, drawing each selected entry, checking its size against the recorded
// one and passing it to the JPEG or GIF writer by file name. A picture that fails is reported and
// counted, and the loop goes on. The exit status is 2 when the folder argument is missing, 1 for a
// folder that can't be created or a failed picture, else 0.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv); // fonts need a GUI application, even off screen
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: labwork-draw-pictures OUTPUT_DIR [PICTURE_FILE...]\n");
        return 2;
    }
    const QDir out(args.at(1));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "labwork-draw-pictures: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    // Empty when only the folder is given, which selects everything; otherwise names must match
    // exactly, extension and case included.
    const QStringList only = args.mid(2);
    int failures = 0;
    for (const CatalogueEntry &entry : catalogue()) {
        const assets::PictureFile &file = assets::pictureFile(entry.id);
        const QString name = QLatin1String(file.file);
        if (!only.isEmpty() && !only.contains(name))
            continue;
        const QImage image = entry.draw();
        QString error;
        // Stays false on a size mismatch, so nothing is written and the shared report below prints
        // the message.
        bool ok = false;
        if (image.size() != file.size)
            error = QStringLiteral("%1: drawn at %2 × %3, expected %4 × %5")
                        .arg(name)
                        .arg(image.width())
                        .arg(image.height())
                        .arg(file.size.width())
                        .arg(file.size.height());
        else if (name.endsWith(QLatin1String(".jpg")))
            ok = writeJpeg(out.filePath(name), image, 92, &error);
        else {
            GifOptions options;
            options.transparentColor = file.transparentColor;
            options.transparentIndex = file.transparentIndex;
            options.exactColors = entry.exactColors;
            ok = writeGif(out.filePath(name), image, options, &error);
        }
        if (!ok) {
            std::fprintf(stderr, "labwork-draw-pictures: %s\n", qPrintable(error));
            ++failures;
        }
    }
    // Collapsed to 1 because Unix keeps only the low eight bits: a count of 256 would read as
    // success.
    return failures == 0 ? 0 : 1;
}
