// Pictures of the about window. Their ground colour is shown transparent (replaced by the
// window colour), so they are drawn on a transparent layer and flattened onto that ground.
#include "colours.h"
#include "lettering.h"
#include "sheet.h"

#include <QPainter>

#include <array>
#include <cmath>
#include <numbers>

namespace sheets {

namespace {

QImage transparentLayer(QSize size, int scale)
{
    QImage layer(size * scale, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(scale);
    layer.fill(Qt::transparent);
    return layer;
}

// --- Eyes: frame 0 looking ahead, frame 1 looking up under four rays -------------------

constexpr QSize kEyeFrame(47, 50);
constexpr std::array kEyeCentres{QPointF(13.0, 36.0), QPointF(34.0, 36.0)};
constexpr qreal kEyeRadiusX = 9.5;
constexpr qreal kEyeRadiusY = 12.0;
constexpr qreal kEyeRimWidth = 2.0;
constexpr qreal kPupilRadius = 5.0;
constexpr qreal kGlintRadius = 1.4;
constexpr QPointF kGlintOffset(1.6, -1.6);
constexpr qreal kPupilAhead = 2.5; // below the eye's centre
constexpr qreal kPupilUp = -6.0;   // above it

// A brow is a crescent over its eye, thick in the middle and tapering to both ends.
constexpr qreal kBrowHalfLength = 8.0;
constexpr qreal kBrowEndHeight = 3.0;   // above the eye's top
constexpr qreal kBrowUpperArch = 13.0;  // control points of the two edges
constexpr qreal kBrowLowerArch = 6.0;
constexpr qreal kBrowSoftening = 1.2;   // a round stroke that blunts the tips
constexpr qreal kBrowFrown = 2.0;       // inner ends lowered while looking ahead
constexpr qreal kBrowRaise = 2.0;       // brows go up with the look

constexpr QPointF kRayCentre(23.5, 31.0);
// Degrees counter-clockwise from 3 o'clock, fanning out over the brows.
constexpr std::array kRayAngles{125.0, 105.0, 75.0, 55.0};
constexpr qreal kRayInner = 21.5;
constexpr qreal kRayOuter = 29.5;
constexpr qreal kRayEdgeWidth = 4.6;
constexpr qreal kRayWidth = 2.6;

// The brow over the eye at centre; towardNose is +1 for the left eye, -1 for the right.
QPainterPath brow(QPointF centre, int towardNose, qreal lift, qreal frown)
{
    const qreal top = centre.y() - kEyeRadiusY - lift;
    const QPointF outer(centre.x() - towardNose * kBrowHalfLength, top - kBrowEndHeight);
    const QPointF inner(centre.x() + towardNose * kBrowHalfLength, top - kBrowEndHeight + frown);
    QPainterPath path(outer);
    path.quadTo(QPointF(centre.x(), top - kBrowUpperArch + frown / 2), inner);
    path.quadTo(QPointF(centre.x(), top - kBrowLowerArch + frown / 2), outer);
    path.closeSubpath();
    return path;
}

void paintEyes(QPainter& painter, bool lookingUp)
{
    painter.setRenderHint(QPainter::Antialiasing);
    if (lookingUp) {
        for (const qreal degrees : kRayAngles) {
            const qreal radians = degrees * std::numbers::pi / 180.0;
            const QPointF direction(std::cos(radians), -std::sin(radians));
            const QLineF ray(kRayCentre + kRayInner * direction,
                             kRayCentre + kRayOuter * direction);
            painter.setPen(QPen(QColor(kAmber), kRayEdgeWidth, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(ray);
            painter.setPen(QPen(QColor(Board::Yellow), kRayWidth, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(ray);
        }
    }
    for (std::size_t eye = 0; eye < kEyeCentres.size(); ++eye) {
        const QPointF centre = kEyeCentres[eye];
        QPainterPath ball;
        ball.addEllipse(centre, kEyeRadiusX, kEyeRadiusY);
        painter.fillPath(ball, QColor(Board::White));

        const QPointF pupil = centre + QPointF(0, lookingUp ? kPupilUp : kPupilAhead);
        painter.save();
        painter.setClipPath(ball);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(Board::Black));
        painter.drawEllipse(pupil, kPupilRadius, kPupilRadius);
        painter.setBrush(QColor(Board::White));
        painter.drawEllipse(pupil + kGlintOffset, kGlintRadius, kGlintRadius);
        painter.restore();

        painter.strokePath(ball, QPen(QColor(Board::Black), kEyeRimWidth));
        const int towardNose = eye == 0 ? 1 : -1;
        const qreal lift = lookingUp ? kBrowRaise : 0.0;
        const qreal frown = lookingUp ? 0.0 : kBrowFrown;
        paintInk(painter, brow(centre, towardNose, lift, frown), Board::Black, kBrowSoftening);
    }
}

QImage eyes(int scale)
{
    QImage layer = transparentLayer(QSize(2 * kEyeFrame.width(), kEyeFrame.height()), scale);
    QPainter painter(&layer);
    paintEyes(painter, false);
    painter.translate(kEyeFrame.width(), 0);
    paintEyes(painter, true);
    painter.end();
    return flattenOnto(layer, Board::Teal, kWindowFace);
}

// --- Title picture: the name in green brush letters and a version mark ----------------

constexpr QSize kCaptionSize(320, 51);
constexpr QRect kNameBox = pixels(3, 1, 250, 48);
constexpr QRect kVersionBox = pixels(258, 35, 315, 46);
constexpr qreal kNameWeight = 2.0;
constexpr qreal kNameSlant = 0.1;
constexpr QPointF kNameShadow(2.0, 2.0);
constexpr qreal kLetterPitch = 1.12; // of a letter's height, centre to centre
constexpr qreal kVersionWeight = 0.4;

// Each letter sits a little differently, as a brush would set it down.
struct BrushLetter {
    const char* letter;
    qreal scale;
    qreal turn; // degrees, clockwise
    qreal rise; // of a letter's height
};
constexpr std::array<BrushLetter, 4> kName{{
    {"冴", 1.00, -4.0, 0.00},
    {"頭", 0.93, 3.0, 0.04},
    {"道", 1.03, -2.0, -0.02},
    {"場", 0.95, 4.0, 0.03},
}};

QPainterPath brushName()
{
    QPainterPath name;
    name.setFillRule(Qt::WindingFill);
    const qreal height = outline(kName.front().letter, Face::Mincho).boundingRect().height();
    for (std::size_t i = 0; i < kName.size(); ++i) {
        const BrushLetter& letter = kName[i];
        const QPainterPath path = outline(letter.letter, Face::Mincho);
        QTransform place;
        place.translate(i * kLetterPitch * height, -letter.rise * height);
        place.rotate(letter.turn);
        place.scale(letter.scale, letter.scale);
        place.translate(-path.boundingRect().center().x(), -path.boundingRect().center().y());
        name.addPath(place.map(path));
    }
    return slanted(name, kNameSlant);
}

QImage caption(int scale)
{
    QImage layer = transparentLayer(kCaptionSize, scale);
    QPainter painter(&layer);
    // The shadow falls inside the box too; the name stands at the box's left edge.
    const QRect nameBox =
        kNameBox.adjusted(0, 0, -qRound(kNameShadow.x()), -qRound(kNameShadow.y()));
    const QRectF area = inkArea(nameBox, kNameWeight);
    QPainterPath name = fitInto(brushName(), area);
    name.translate(area.left() - name.boundingRect().left(), 0);
    paintInk(painter, name.translated(kNameShadow), kDarkGreen, kNameWeight);
    paintInk(painter, name, Board::Green, kNameWeight);
    const QPainterPath version =
        fitInto(outline("Ver 1.0", Face::PGothic), inkArea(kVersionBox, kVersionWeight));
    paintInk(painter, version, Board::Navy, kVersionWeight);
    painter.end();
    return flattenOnto(layer, Board::Silver, kWindowFace);
}

// --- Badge: a red seal ring on a white disc with a notice in red ----------------------

constexpr QSize kBadgeSize(100, 100);
constexpr QPointF kBadgeCentre(50.0, 50.0);
constexpr qreal kDiscRadius = 48.0;
constexpr qreal kRingWidth = 6.0;
constexpr qreal kInnerLineRadius = 39.0;
constexpr qreal kInnerLineWidth = 1.5;
// The notice "配布自由" (free to pass on), two letters to a line like a seal.
constexpr std::array kNoticeLines{"配布", "自由"};
constexpr QRect kNoticeBox = pixels(24, 24, 75, 75);
constexpr qreal kNoticeWeight = 1.8;
constexpr qreal kNoticeLineGap = 0.08;

QImage badge(int scale)
{
    QImage layer = transparentLayer(kBadgeSize, scale);
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Board::Red));
    painter.drawEllipse(kBadgeCentre, kDiscRadius, kDiscRadius);
    painter.setBrush(QColor(Board::White));
    painter.drawEllipse(kBadgeCentre, kDiscRadius - kRingWidth, kDiscRadius - kRingWidth);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(Board::Red), kInnerLineWidth));
    painter.drawEllipse(kBadgeCentre, kInnerLineRadius, kInnerLineRadius);

    QList<QPainterPath> lines;
    for (const char* line : kNoticeLines)
        lines.append(outline(line, Face::Mincho));
    for (const QPainterPath& line :
         fitTogether(stacked(lines, kNoticeLineGap), inkArea(kNoticeBox, kNoticeWeight)))
        paintInk(painter, line, Board::Red, kNoticeWeight);
    painter.end();
    return flattenOnto(layer, Board::Teal, kWindowFace);
}

// --- Door glyphs of the close button: normal, and greyed and embossed ------------------

constexpr QSize kDoorGlyph(16, 16);
// K outline, M leaf, C pane, Y knob, '.' ground.
constexpr std::array<const char*, 16> kDoor{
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
constexpr QPoint kEmbossOffset(1, 1);

QRgb doorColour(char code)
{
    switch (code) {
    case 'K': return Board::Black;
    case 'M': return Board::Maroon;
    case 'C': return Board::Cyan;
    case 'Y': return Board::Yellow;
    default: return Board::Olive;
    }
}

// The door is drawn of square units, one per letter of its plan; a unit is one logical
// pixel, so its straight edges stay sharp at every scale.
QImage doorGlyphs(int scale)
{
    const QSize size(2 * kDoorGlyph.width(), kDoorGlyph.height());
    QImage glyphs = blank(size, Board::Olive, scale);
    QPainter painter(&glyphs);
    for (int y = 0; y < kDoorGlyph.height(); ++y) {
        for (int x = 0; x < kDoorGlyph.width(); ++x)
            painter.fillRect(QRect(x, y, 1, 1), QColor(doorColour(kDoor[y][x])));
    }
    // The disabled door keeps only its outline, embossed: a white copy one pixel down
    // and right, under the outline in grey.
    const QPoint disabled(kDoorGlyph.width(), 0);
    for (const auto& [offset, colour] :
         {std::pair{kEmbossOffset, Board::White}, std::pair{QPoint(), Board::Grey}}) {
        for (int y = 0; y < kDoorGlyph.height(); ++y) {
            for (int x = 0; x < kDoorGlyph.width(); ++x) {
                const QPoint at = disabled + QPoint(x, y) + offset;
                if (kDoor[y][x] == 'K' && QRect(QPoint(0, 0), size).contains(at))
                    painter.fillRect(QRect(at, QSize(1, 1)), QColor(colour));
            }
        }
    }
    return glyphs;
}

} // namespace

QList<Sheet> aboutPictures(int scale)
{
    return {
        {"eyes.png", eyes(scale)},
        {"caption.png", caption(scale)},
        {"badge.png", badge(scale)},
        {"door.png", doorGlyphs(scale)},
    };
}

} // namespace sheets
