// The desktop icon: the board in miniature, its centre ring half run down.
#include "colours.h"
#include "sheet.h"

#include <QPainter>

#include <array>

namespace Sheets {

namespace {

constexpr std::array<int, 7> IconSizes{16, 24, 32, 48, 64, 128, 256};

// Drawn for each size on its own, so that the small ones stay crisp rather
// than blurred copies of the large one; at scale 2 the same design with twice the pixels.
QImage icon(int size, int scale)
{
    QImage image = blank(QSize(size, size), Board::Maroon, scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal gap = std::max(1.0, size / 32.0);
    const qreal block = (size - 4 * gap) / 3.0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRectF face(gap + column * (block + gap), gap + row * (block + gap), block, block);
            if (row == 1 && column == 1) {
                // The countdown ring, five eighths left, clockwise from twelve o'clock.
                const qreal width = std::max(1.0, block * 0.14);
                painter.setPen(QPen(QColor(Board::White), width, Qt::SolidLine, Qt::FlatCap));
                painter.drawArc(face.adjusted(width, width, -width, -width), 90 * 16, -5 * 45 * 16);
                continue;
            }
            const bool corner = (row + column) % 2 == 0;
            painter.fillRect(face, QColor(corner ? Board::Yellow : Board::White));
        }
    }
    // A red digit on the top-left block from 48 px up, where it can be read.
    if (size >= 48) {
        QFont font(QStringLiteral("IPAMincho"));
        font.setPixelSize(int(block * 0.8));
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(Board::Red));
        painter.drawText(QRectF(gap, gap, block, block), Qt::AlignCenter, QStringLiteral("7"));
    }
    return image;
}

} // namespace

QList<Sheet> icons(int scale)
{
    QList<Sheet> result;
    for (int size : IconSizes)
        result.append({QStringLiteral("icons/%1.png").arg(size), icon(size, scale)});
    return result;
}

} // namespace Sheets
