// saeatama-sheets <outdir>: draws every picture the game embeds and writes it as a PNG.
#include "lettering.h"
#include "sheet.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <map>

namespace {
// A picture of at most 256 colours is written with a palette of exactly its
// colours: the same pixels, and the game decodes it in a third of the time.
QImage compact(const QImage& image)
{
    std::map<QRgb, uchar> index;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (index.emplace(line[x], 0).second && index.size() > 256)
                return image;
        }
    }
    QList<QRgb> table;
    for (auto& [colour, i] : index) {
        i = uchar(table.size());
        table.append(colour);
    }
    // Pixel by pixel: the conversions Qt offers match colours only approximately.
    QImage indexed(image.size(), QImage::Format_Indexed8);
    indexed.setColorTable(table);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < image.width(); ++x)
            out[x] = index.at(line[x]);
    }
    return indexed;
}
} // namespace

int main(int argc, char* argv[])
{
    // Pictures only: no display is needed, wherever the tool runs.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: saeatama-sheets <outdir>\n");
        return 2;
    }
    if (const QString missing = Sheets::missingFamily(); !missing.isEmpty()) {
        std::fprintf(stderr,
            "saeatama-sheets: font %s is not installed "
            "(fonts-ipafont-gothic, fonts-ipafont-mincho)\n",
            qPrintable(missing));
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.filePath(QStringLiteral("icons")))) {
        std::fprintf(stderr, "saeatama-sheets: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }

    for (const int scale : Sheets::Scales) {
        // The icons the desktop installs come in two scales, as its icon themes have them.
        QList<Sheets::Sheet> all = scale <= 2 ? Sheets::icons(scale) : QList<Sheets::Sheet>();
        for (const Sheets::Language language : {Sheets::Language::Japanese, Sheets::Language::English})
            all += Sheets::boardSheets(scale, language) + Sheets::keypadGlyphs(scale, language)
                + Sheets::aboutPictures(scale, language);
        for (const Sheets::Sheet& sheet : all) {
            const QString path = out.filePath(Sheets::scaledName(sheet.fileName, scale));
            if (sheet.image.format() != QImage::Format_RGB32 || !compact(sheet.image).save(path, "PNG")) {
                std::fprintf(stderr, "saeatama-sheets: cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
    }
    return 0;
}
