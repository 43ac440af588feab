// saeatama-sheets <outdir>: draws every picture the game embeds and writes it as a PNG.
#include "lettering.h"
#include "sheet.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Pictures only: no display is needed, wherever the tool runs.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: saeatama-sheets <outdir>\n");
        return 2;
    }
    if (const QString missing = sheets::missingFamily(); !missing.isEmpty()) {
        std::fprintf(stderr, "saeatama-sheets: font %s is not installed "
                             "(fonts-ipafont-gothic, fonts-ipafont-mincho)\n",
                     qPrintable(missing));
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.filePath(QStringLiteral("icons")))) {
        std::fprintf(stderr, "saeatama-sheets: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }

    for (const int scale : sheets::kScales) {
        const QList<sheets::Sheet> all = sheets::boardSheets(scale) + sheets::keypadGlyphs(scale)
                                         + sheets::aboutPictures(scale) + sheets::icons(scale);
        for (const sheets::Sheet& sheet : all) {
            const QString path = out.filePath(sheets::scaledName(sheet.fileName, scale));
            if (sheet.image.format() != QImage::Format_RGB32 || !sheet.image.save(path, "PNG")) {
                std::fprintf(stderr, "saeatama-sheets: cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
    }
    return 0;
}
