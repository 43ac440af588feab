/*
 * Names the picture files, creates their canvases and finishes their pixels. A canvas from blank
 * carries its scale as device pixel ratio, so painters work in unscaled units while the pixel
 * loops here count real pixels. Run clearFaintEdges before deriveMaskRow, which counts every pixel
 * that is not exactly white as ink.
 */
#include "sheet.h"

#include "colours.h"

#include <algorithm>

namespace Sheets {

namespace {
// Edge pixels this close to white (in their most changed channel) are cleared.
constexpr int FaintestInk = 80;

// Below this coverage an edge pixel of the about window's art counts as ground.
constexpr int FaintestEdge = 96;
} // namespace

QString scaledName(const QString& fileName, int scale)
{
    if (scale == 1)
        return fileName;
    QString name = fileName;
    return name.insert(name.lastIndexOf(u'.'), QStringLiteral("@%1x").arg(scale));
}

QString languageName(const QString& fileName, Language language)
{
    if (language == Language::Japanese)
        return fileName;
    QString name = fileName;
    return name.insert(name.lastIndexOf(u'.'), QStringLiteral("_en"));
}

QImage blank(QSize size, QRgb ground, int scale)
{
    QImage image(size * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(ground);
    return image;
}

void clearFaintEdges(QImage& sheet, int colourRows)
{
    const int rows = colourRows * qRound(sheet.devicePixelRatio());
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < sheet.width(); ++x) {
            const QRgb pixel = sheet.pixel(x, y);
            // The darkest channel decides: (255, 200, 180) has ink 75 and is cleared, while pure
            // yellow has 255 and stays.
            const int ink = 255 - std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
            if (ink < FaintestInk)
                sheet.setPixel(x, y, Board::White);
        }
    }
}

void deriveMaskRow(QImage& sheet, int colourRows)
{
    const int rows = colourRows * qRound(sheet.devicePixelRatio());
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < sheet.width(); ++x) {
            const bool inked = sheet.pixel(x, y) != Board::White;
            sheet.setPixel(x, y + rows, inked ? Board::White : Board::Black);
        }
    }
}

QImage flattenOnto(const QImage& art, QRgb ground, QRgb face)
{
    const QImage source = art.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The source size is already in real pixels, hence scale 1; the ratio is copied afterwards.
    QImage flat = blank(source.size(), ground, 1);
    flat.setDevicePixelRatio(source.devicePixelRatio());
    for (int y = 0; y < source.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const QRgb premultiplied = line[x];
            const int alpha = qAlpha(premultiplied);
            // Skipped pixels keep the exact ground colour; the rest blend with face instead, so no
            // mixed shade of the ground appears.
            if (alpha < FaintestEdge)
                continue;
            // Ink is already multiplied by alpha, so only back is weighted: ink 64 at alpha 128
            // over 255 gives 64 + 127 = 191.
            const auto over = [&](int ink, int back) { return ink + back * (255 - alpha) / 255; };
            flat.setPixel(x, y,
                qRgb(over(qRed(premultiplied), qRed(face)), over(qGreen(premultiplied), qGreen(face)),
                    over(qBlue(premultiplied), qBlue(face))));
        }
    }
    return flat;
}

} // namespace Sheets
