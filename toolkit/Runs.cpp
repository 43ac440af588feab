#include "Runs.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {
constexpr quint32 KindBits = 0xc0000000u;
constexpr quint32 Literal = 0x00000000u;
constexpr quint32 Run = 0x80000000u;
constexpr quint32 FromAbove = 0x40000000u;
// The pixels a picture may hold, so that any count of them fits a packet.
constexpr qint64 LargestPicture = ~KindBits;
// Shorter runs cost as much as their pixels given one by one, and each packet
// costs the reader more than a pixel copied; a copy from above, more still.
constexpr qsizetype ShortestRun = 3;
constexpr qsizetype ShortestCopy = 8;

void append(QByteArray& out, quint32 word)
{
    const quint32 little = qToLittleEndian(word);
    out.append(reinterpret_cast<const char*>(&little), sizeof little);
}

[[gnu::target_clones("avx2", "default")]] void fill(QRgb* __restrict to, qsizetype count, QRgb colour)
{
    for (qsizetype i = 0; i < count; ++i)
        to[i] = colour;
}
} // namespace

QByteArray encodeRuns(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    QByteArray out;
    append(out, quint32(rgb.width()));
    append(out, quint32(rgb.height()));
    // An RGB32 row is a whole number of words, so the rows follow one another
    // without a gap and a packet may go on into the next.
    const auto* pixels = reinterpret_cast<const QRgb*>(rgb.constBits());
    const qsizetype count = qsizetype(rgb.width()) * rgb.height(), width = rgb.width();
    qsizetype literal = 0; // where the pixels not yet in a packet begin
    auto packet = [&](qsizetype at, quint32 kind, qsizetype length) {
        if (at > literal) {
            append(out, Literal | quint32(at - literal));
            for (qsizetype i = literal; i < at; ++i)
                append(out, pixels[i]);
        }
        if (length) {
            append(out, kind | quint32(length));
            if (kind == Run)
                append(out, pixels[at]);
        }
        literal = at + length;
    };
    for (qsizetype at = 0; at < count;) {
        const QRgb colour = pixels[at];
        const qsizetype run
            = std::find_if(pixels + at, pixels + count, [colour](QRgb p) { return p != colour; }) - pixels - at;
        qsizetype above = 0;
        if (at >= width)
            above = std::mismatch(pixels + at, pixels + count, pixels + at - width).first - pixels - at;
        if (above >= ShortestCopy && above >= run) {
            packet(at, FromAbove, above);
            at += above;
        } else {
            if (run >= ShortestRun)
                packet(at, Run, run);
            at += run;
        }
    }
    packet(count, Literal, 0);
    return out;
}

QImage decodeRuns(QByteArrayView runs)
{
    const auto* in = reinterpret_cast<const uchar*>(runs.data());
    const auto* const inEnd = in + runs.size();
    auto word = [&in] {
        const quint32 value = qFromLittleEndian<quint32>(in);
        in += sizeof value;
        return value;
    };
    if (inEnd - in < 8)
        return {};
    const quint32 width = word(), height = word();
    if (width == 0 || height == 0 || qint64(width) * height > LargestPicture)
        return {};
    QImage picture(int(width), int(height), QImage::Format_RGB32);
    if (picture.isNull())
        return {};
    auto* const begin = reinterpret_cast<QRgb*>(picture.bits());
    auto* const end = begin + qsizetype(width) * height;
    for (QRgb* out = begin; out != end;) {
        if (inEnd - in < 4)
            return {};
        const quint32 packet = word();
        const qsizetype count = packet & ~KindBits;
        if (count == 0 || count > end - out)
            return {};
        switch (packet & KindBits) {
        case Run:
            if (inEnd - in < 4)
                return {};
            fill(out, count, word());
            out += count;
            break;
        case FromAbove:
            if (out - begin < qsizetype(width))
                return {};
            // A row at a time, each from one already whole.
            for (qsizetype left = count; left > 0;) {
                const qsizetype part = std::min(left, qsizetype(width));
                std::memcpy(out, out - width, part * sizeof(QRgb));
                out += part;
                left -= part;
            }
            break;
        case Literal:
            if (count > (inEnd - in) / 4)
                return {};
            qFromLittleEndian<quint32>(in, count, out);
            in += count * 4;
            out += count;
            break;
        default:
            return {};
        }
    }
    if (in != inEnd)
        return {};
    return picture;
}
