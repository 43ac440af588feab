#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

// The form the game's pictures are embedded in: an RGB32 picture's pixels, row
// after row as one sequence, cut into runs of one colour, stretches the same as
// the row above, and pixels given one by one. Reading it fills and copies
// straight into the picture the canvas draws on: no decompressor, no
// conversion, and for the game's flat pictures only a few packets.
//
// Little-endian 32-bit words: the width, the height, then packets until every
// pixel is given. A packet is a word whose top two bits say what it is and
// whose other 30 bits count pixels, n: 10, one colour for n pixels, in the next
// word; 01, n pixels as those a row above them; 00, n pixels' colours, in the
// next n words.

// `picture` in runs; it must have no alpha channel.
QByteArray encodeRuns(const QImage& picture);

// The RGB32 picture `runs` hold, or a null picture if they are not whole and
// exact: cut short, longer than the picture, running past its last pixel, or
// copying from above its first row.
QImage decodeRuns(QByteArrayView runs);
