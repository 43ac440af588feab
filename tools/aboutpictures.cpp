// Pictures of the about window. Their ground colour is shown transparent (replaced by the
// window colour), so they are drawn on a transparent layer and flattened onto that ground.
#include "about/AboutPictures.h"
#include "colours.h"
#include "lettering.h"
#include "sheet.h"

#include <QPainter>

#include <array>
#include <cmath>
#include <numbers>
#include <span>

namespace Sheets {

namespace {

QImage transparentLayer(QSize size, int scale)
{
    QImage layer(size * scale, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(scale);
    layer.fill(Qt::transparent);
    return layer;
}

// --- Eyes: frame 0 looking ahead, frame 1 looking up under four rays -------------------

constexpr QSize EyeFrame = About::EyeFrameSize;
constexpr std::array EyeCentres{QPointF(13.0, 36.0), QPointF(34.0, 36.0)};
constexpr qreal EyeRadiusX = 9.5;
constexpr qreal EyeRadiusY = 12.0;
constexpr qreal EyeRimWidth = 2.0;
constexpr qreal PupilRadius = 5.0;
constexpr qreal GlintRadius = 1.4;
constexpr QPointF GlintOffset(1.6, -1.6);
constexpr qreal PupilAhead = 2.5; // below the eye's centre
constexpr qreal PupilUp = -6.0;   // above it

// A brow is a crescent over its eye, thick in the middle and tapering to both ends.
constexpr qreal BrowHalfLength = 8.0;
constexpr qreal BrowEndHeight = 3.0;  // above the eye's top
constexpr qreal BrowUpperArch = 13.0; // control points of the two edges
constexpr qreal BrowLowerArch = 6.0;
constexpr qreal BrowSoftening = 1.2; // a round stroke that blunts the tips
constexpr qreal BrowFrown = 2.0;     // inner ends lowered while looking ahead
constexpr qreal BrowRaise = 2.0;     // brows go up with the look

constexpr QPointF RayCentre(23.5, 31.0);
// Degrees counter-clockwise from 3 o'clock, fanning out over the brows.
constexpr std::array RayAngles{125.0, 105.0, 75.0, 55.0};
constexpr qreal RayInner = 21.5;
constexpr qreal RayOuter = 29.5;
constexpr qreal RayEdgeWidth = 4.6;
constexpr qreal RayWidth = 2.6;

// The brow over the eye at centre; towardNose is +1 for the left eye, -1 for the right.
QPainterPath brow(QPointF centre, int towardNose, qreal lift, qreal frown)
{
    const qreal top = centre.y() - EyeRadiusY - lift;
    const QPointF outer(centre.x() - towardNose * BrowHalfLength, top - BrowEndHeight);
    const QPointF inner(centre.x() + towardNose * BrowHalfLength, top - BrowEndHeight + frown);
    QPainterPath path(outer);
    path.quadTo(QPointF(centre.x(), top - BrowUpperArch + frown / 2), inner);
    path.quadTo(QPointF(centre.x(), top - BrowLowerArch + frown / 2), outer);
    path.closeSubpath();
    return path;
}

void paintEyes(QPainter& painter, bool lookingUp)
{
    painter.setRenderHint(QPainter::Antialiasing);
    if (lookingUp) {
        for (const qreal degrees : RayAngles) {
            const qreal radians = degrees * std::numbers::pi / 180.0;
            const QPointF direction(std::cos(radians), -std::sin(radians));
            const QLineF ray(RayCentre + RayInner * direction, RayCentre + RayOuter * direction);
            painter.setPen(QPen(QColor(Amber), RayEdgeWidth, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(ray);
            painter.setPen(QPen(QColor(Board::Yellow), RayWidth, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(ray);
        }
    }
    for (std::size_t eye = 0; eye < EyeCentres.size(); ++eye) {
        const QPointF centre = EyeCentres[eye];
        QPainterPath ball;
        ball.addEllipse(centre, EyeRadiusX, EyeRadiusY);
        painter.fillPath(ball, QColor(Board::White));

        const QPointF pupil = centre + QPointF(0, lookingUp ? PupilUp : PupilAhead);
        painter.save();
        painter.setClipPath(ball);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(Board::Black));
        painter.drawEllipse(pupil, PupilRadius, PupilRadius);
        painter.setBrush(QColor(Board::White));
        painter.drawEllipse(pupil + GlintOffset, GlintRadius, GlintRadius);
        painter.restore();

        painter.strokePath(ball, QPen(QColor(Board::Black), EyeRimWidth));
        const int towardNose = eye == 0 ? 1 : -1;
        const qreal lift = lookingUp ? BrowRaise : 0.0;
        const qreal frown = lookingUp ? 0.0 : BrowFrown;
        paintInk(painter, brow(centre, towardNose, lift, frown), Board::Black, BrowSoftening);
    }
}

QImage eyes(int scale)
{
    QImage layer = transparentLayer(QSize(2 * EyeFrame.width(), EyeFrame.height()), scale);
    QPainter painter(&layer);
    paintEyes(painter, false);
    painter.translate(EyeFrame.width(), 0);
    paintEyes(painter, true);
    painter.end();
    return flattenOnto(layer, About::PictureGround, WindowFace);
}

// --- Title picture: the name in green brush letters and a version mark ----------------

constexpr QSize CaptionSize(320, 51);
constexpr QRect NameBox = pixels(3, 1, 250, 48);
constexpr QRect VersionBox = pixels(258, 35, 315, 46);
constexpr qreal NameWeight = 2.0;
constexpr qreal NameSlant = 0.1;
constexpr QPointF NameShadow(2.0, 2.0);
constexpr qreal LetterPitch = 1.12; // of a letter's height, centre to centre
constexpr qreal VersionWeight = 0.4;

// Each letter sits a little differently, as a brush would set it down.
struct BrushLetter {
    const char* letter;
    qreal scale;
    qreal turn; // degrees, clockwise
    qreal rise; // of a letter's height
};
constexpr std::array<BrushLetter, 4> NameLetters{{
    {"冴", 1.00, -4.0, 0.00},
    {"頭", 0.93, 3.0, 0.04},
    {"道", 1.03, -2.0, -0.02},
    {"場", 0.95, 4.0, 0.03},
}};

QPainterPath brushName()
{
    QPainterPath name;
    name.setFillRule(Qt::WindingFill);
    const qreal height = outline(NameLetters.front().letter, Face::Mincho).boundingRect().height();
    for (std::size_t i = 0; i < NameLetters.size(); ++i) {
        const BrushLetter& letter = NameLetters[i];
        const QPainterPath path = outline(letter.letter, Face::Mincho);
        QTransform place;
        place.translate(i * LetterPitch * height, -letter.rise * height);
        place.rotate(letter.turn);
        place.scale(letter.scale, letter.scale);
        place.translate(-path.boundingRect().center().x(), -path.boundingRect().center().y());
        name.addPath(place.map(path));
    }
    return slanted(name, NameSlant);
}

QImage caption(int scale)
{
    QImage layer = transparentLayer(CaptionSize, scale);
    QPainter painter(&layer);
    // The shadow falls inside the box too; the name stands at the box's left edge.
    const QRect nameBox = NameBox.adjusted(0, 0, -qRound(NameShadow.x()), -qRound(NameShadow.y()));
    const QRectF area = inkArea(nameBox, NameWeight);
    QPainterPath name = fitInto(brushName(), area);
    name.translate(area.left() - name.boundingRect().left(), 0);
    paintInk(painter, name.translated(NameShadow), DarkGreen, NameWeight);
    paintInk(painter, name, Board::Green, NameWeight);
    const QPainterPath version = fitInto(outline("Ver 1.0", Face::PGothic), inkArea(VersionBox, VersionWeight));
    paintInk(painter, version, Board::Navy, VersionWeight);
    painter.end();
    return flattenOnto(layer, Board::Silver, WindowFace);
}

// --- Badge: a red seal ring on a white disc with a notice in red ----------------------

constexpr QSize BadgeSize(100, 100);
constexpr QPointF BadgeCentre(50.0, 50.0);
constexpr qreal DiscRadius = 48.0;
constexpr qreal SealRingWidth = 6.0;
constexpr qreal InnerLineRadius = 39.0;
constexpr qreal InnerLineWidth = 1.5;
// The notice "配布自由" (free to pass on), two letters to a line like a seal.
constexpr std::array NoticeLines{"配布", "自由"};
// In English three lines of Gothic capitals, which stay legible at the seal's small size.
constexpr std::array EnglishNoticeLines{"FREE", "TO", "SHARE"};
constexpr QRect NoticeBox = pixels(24, 24, 75, 75);
constexpr qreal NoticeWeight = 1.8;
constexpr qreal NoticeLineGap = 0.08;

QImage badge(int scale, Language language)
{
    QImage layer = transparentLayer(BadgeSize, scale);
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Board::Red));
    painter.drawEllipse(BadgeCentre, DiscRadius, DiscRadius);
    painter.setBrush(QColor(Board::White));
    painter.drawEllipse(BadgeCentre, DiscRadius - SealRingWidth, DiscRadius - SealRingWidth);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(Board::Red), InnerLineWidth));
    painter.drawEllipse(BadgeCentre, InnerLineRadius, InnerLineRadius);

    QList<QPainterPath> lines;
    for (const char* line : language == Language::English ? std::span<const char* const>(EnglishNoticeLines)
                                                          : std::span<const char* const>(NoticeLines))
        lines.append(outline(line, language == Language::English ? Face::PGothic : Face::Mincho));
    for (const QPainterPath& line : fitTogether(stacked(lines, NoticeLineGap), inkArea(NoticeBox, NoticeWeight)))
        paintInk(painter, line, Board::Red, NoticeWeight);
    painter.end();
    return flattenOnto(layer, About::PictureGround, WindowFace);
}

// --- Door glyphs of the close button: normal, and greyed and embossed ------------------

constexpr QSize DoorGlyphSize(16, 16);
// K outline, M leaf, C pane, Y knob, '.' ground.
constexpr std::array<const char*, 16> DoorPlan{
    "................",
    "....KKKKKKKK....",
    "....KMMMMMMK....",
    "....KMKKKKMK....",
    "....KMKCCKMK....",
    "....KMKCCKMK....",
    "....KMKKKKMK....",
    "....KMMMMMMK....",
    "....KMMMMMMK....",
    "....KMMMMYYK....",
    "....KMMMMMMK....",
    "....KMMMMMMK....",
    "....KMMMMMMK....",
    "....KMMMMMMK....",
    "....KKKKKKKK....",
    "................",
};
constexpr QPoint EmbossOffset(1, 1);

QRgb doorColour(char code)
{
    switch (code) {
    case 'K':
        return Board::Black;
    case 'M':
        return Board::Maroon;
    case 'C':
        return Board::Cyan;
    case 'Y':
        return Board::Yellow;
    default:
        return Board::Olive;
    }
}

// The door is drawn of square units, one per letter of its plan; a unit is one logical
// pixel, so its straight edges stay sharp at every scale.
QImage doorGlyphs(int scale)
{
    const QSize size(2 * DoorGlyphSize.width(), DoorGlyphSize.height());
    QImage glyphs = blank(size, Board::Olive, scale);
    QPainter painter(&glyphs);
    for (int y = 0; y < DoorGlyphSize.height(); ++y) {
        for (int x = 0; x < DoorGlyphSize.width(); ++x)
            painter.fillRect(QRect(x, y, 1, 1), QColor(doorColour(DoorPlan[y][x])));
    }
    // The disabled door keeps only its outline, embossed: a white copy one pixel down
    // and right, under the outline in grey.
    const QPoint disabled(DoorGlyphSize.width(), 0);
    for (const auto& [offset, colour] : {std::pair{EmbossOffset, Board::White}, std::pair{QPoint(), Board::Grey}}) {
        for (int y = 0; y < DoorGlyphSize.height(); ++y) {
            for (int x = 0; x < DoorGlyphSize.width(); ++x) {
                const QPoint at = disabled + QPoint(x, y) + offset;
                if (DoorPlan[y][x] == 'K' && QRect(QPoint(0, 0), size).contains(at))
                    painter.fillRect(QRect(at, QSize(1, 1)), QColor(colour));
            }
        }
    }
    return glyphs;
}

} // namespace

QList<Sheet> aboutPictures(int scale, Language language)
{
    // The title is the game's name in both languages; the eyes and the door carry no words.
    if (language == Language::English)
        return {{languageName("badge.png", language), badge(scale, language)}};
    return {
        {"eyes.png", eyes(scale)},
        {"caption.png", caption(scale)},
        {"badge.png", badge(scale, language)},
        {"door.png", doorGlyphs(scale)},
    };
}

} // namespace Sheets
