#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>

#include <initializer_list>
#include <utility>

// The texts of the first frame, drawn when the game is built, by the game's own
// drawing code, and embedded as pictures: drawn at the start, each of their
// glyphs would be loaded twice, once to measure it and once to draw it. A
// drawing finds its text by a key that names everything its pixels depend on;
// where this desktop would draw a text otherwise than the build did, it finds
// none and draws the text itself.
struct PreparedText {
    QList<int> figures; // what the drawing measured, in the order its drawer keeps them
    QImage picture;     // what it drew, at the scale asked for; null where it keeps figures alone
    QPoint at;          // where the picture goes, in logical pixels
};

// `font` as a key names it: its size and style, and the face that draws it by
// the face's own header rather than by the name fontconfig lists it under,
// which follows the desktop's language.
QString faceKey(const QFont& font);

// The prepared text of `key` for a drawing at `scale` (device pixels to a
// logical one) with `fonts`, or null: none was prepared for the game's language
// at this desktop's device pixel ratio and that scale, the game was built on
// another Qt, or a glyph of one of the fonts comes out otherwise here than where
// the game was built (other hinting, smoothing or face files).
const PreparedText* preparedText(const QString& key, int scale, std::initializer_list<QFont> fonts);

// A font engine for each size the texts are drawn at would cost the start as
// much as the rest of its text, and the window has one open at its menus' size
// anyway. From this call until confirmPreparedTexts(), the glyphs that tell
// whether a face draws as where the game was built are drawn in that face at
// `pixels`: they show every difference a desktop makes to all sizes alike.
void checkPreparedTextsFirstAt(int pixels);

// The faces of the texts taken so far checked at the sizes they are drawn at,
// where a desktop may hint or smooth some sizes only otherwise. False where one
// draws otherwise: no prepared text is used from then on, and what was drawn
// with them is to be drawn again.
bool confirmPreparedTexts();

// For tests: switches the prepared texts off (every text drawn live) and on again.
void usePreparedTexts(bool use);
// For tests: nothing checked yet, as when the game starts.
void checkPreparedTextsAnew();

// The texts the generator prepares, written as the game reads them. Their
// pictures are kept in groups, one picture of each group for each scale, so
// that a start reads only the groups it shows. A text is kept once, in the
// first group it is added to.
class PreparedTextsWriter {
public:
    // Every group a text may go in, whether any does or not.
    explicit PreparedTextsWriter(QStringList groups) : groups_(std::move(groups)) { }

    void add(const QString& group, const QString& key, int scale, const QList<int>& figures, const QImage& picture = {},
        QPoint at = {});
    // The glyphs that tell whether `font` draws at `scale` here as it did where the
    // texts were prepared, at its size and at the size they are checked at first.
    void addFace(const QFont& font, int scale);
    // Writes the index to `folder` under the name the game looks for in its
    // language at this desktop's device pixel ratio.
    bool writeIndex(const QString& folder) const;
    // A picture for each group and each scale of that ratio, by the file name
    // (without extension) the game reads it by.
    QList<std::pair<QString, QImage>> pictures() const;

    // A text as added, the index's entry and its picture.
    struct Text {
        QString key;
        int scale;
        QList<int> figures;
        QImage picture;
        QPoint at;
    };

private:
    QStringList groups_;
    QHash<QString, QList<Text>> texts_; // by group
};

// The file names of the prepared texts for `language` ("ja", "en") at a desktop's
// device pixel ratio `ratio`: the index, and the picture of `group` at `scale`.
QString preparedIndexName(const QString& language, int ratio);
QString preparedPictureName(const QString& language, int ratio, const QString& group, int scale);
