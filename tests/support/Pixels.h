#pragma once

#include <QImage>
#include <QString>
#include <QTest>

// Exact picture comparisons for the window tests: expected pictures are put
// together from the form's own sheets, pixel for pixel.

// The first pixel where two pictures differ, or an empty string when they are equal.
inline QString pictureDifference(const QImage& actual, const QImage& expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("size %1 x %2, expected %3 x %4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("pixel (%1, %2) is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(QColor(actual.pixel(x, y)).name(), QColor(expected.pixel(x, y)).name());
    return {};
}

#define COMPARE_PICTURES(actual, expected)                                                                             \
    do {                                                                                                               \
        const QString difference_ = pictureDifference((actual), (expected));                                           \
        QVERIFY2(difference_.isEmpty(), qPrintable(difference_));                                                      \
    } while (false)

// Copies `piece` onto `picture` with its top-left at `at`, unchanged.
inline void paste(QImage& picture, QPoint at, const QImage& piece)
{
    for (int y = 0; y < piece.height(); ++y)
        for (int x = 0; x < piece.width(); ++x)
            picture.setPixel(at + QPoint(x, y), piece.pixel(x, y));
}

// A masked glyph on the ground already in `tile`, from a sheet's colour and mask rows,
// as the game puts it: OR the mask, then AND the colour.
inline void putGlyph(QImage& tile, QPoint at, const QImage& sheet, const QRect& colour, const QRect& mask)
{
    for (int y = 0; y < colour.height(); ++y)
        for (int x = 0; x < colour.width(); ++x) {
            const QRgb ground = tile.pixel(at + QPoint(x, y));
            const QRgb m = sheet.pixel(mask.topLeft() + QPoint(x, y));
            tile.setPixel(at + QPoint(x, y), (ground | m) & sheet.pixel(colour.topLeft() + QPoint(x, y)));
        }
}

// A picture of one colour.
inline QImage plain(QSize size, QRgb colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// The answer panel as every clearing leaves it: all black.
inline QImage blackPanel() { return plain(QSize(205, 98), qRgb(0, 0, 0)); }
