#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

namespace Sheets {

// One picture file the game embeds: an opaque RGB32 image, never with alpha, because
// alpha would be premultiplied into the OR and AND copies the game makes from it.
struct Sheet {
    QString fileName;
    QImage image;
};

// Every picture is drawn at three scales: 1 for ordinary screens, 2 and 3 (file name@2x.png,
// name@3x.png) for the window's larger sizes and for HiDPI screens. A picture of scale s holds s device pixels each way
// for every logical one and has s as its device pixel ratio, so a painter on it draws in logical pixels throughout.
inline constexpr int Scales[] = {1, 2, 3};

// The file name of a picture of the given scale.
QString scaledName(const QString& fileName, int scale);

// The game speaks Japanese or English. A picture that carries words has an English twin,
// name_en.png, with the same size, cells, colours and grounds, so that every copy the game
// makes from it is the same; a picture without words serves both languages.
enum class Language { Japanese, English };

// The file name of a picture in the given language.
QString languageName(const QString& fileName, Language language);

// The box of pixels left..right, top..bottom, both ends included.
constexpr QRect pixels(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// An opaque picture of the given logical size and scale filled with ground.
QImage blank(QSize size, QRgb ground, int scale);

// Turns the faintest anti-aliased edge pixels of the colour row back to pure white. The
// masked copy shows every non-white pixel as it is, so on yellow a faint pink edge would
// read as a pale halo around the glyph.
void clearFaintEdges(QImage& sheet, int colourRows);

// Writes the mask row below the colour row (both colourRows logical pixels high): white
// exactly where the colour pixel is not pure white, black elsewhere, which the masked copy
// relies on.
void deriveMaskRow(QImage& sheet, int colourRows);

// Turns anti-aliased art drawn on a transparent image into an opaque picture on ground.
// The ground is replaced by the window colour when the picture is shown, so the soft
// edges blend into that colour instead; faint edge pixels fall back to the ground.
QImage flattenOnto(const QImage& art, QRgb ground, QRgb face);

// Every picture in Japanese; in English only the twins of those with words.
QList<Sheet> boardSheets(int scale, Language language);
QList<Sheet> keypadGlyphs(int scale, Language language);
QList<Sheet> aboutPictures(int scale, Language language);
QList<Sheet> icons(int scale);

} // namespace Sheets
