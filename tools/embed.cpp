// saeatama-embed <in.png> <out.runs>: writes a committed picture in the form the game
// embeds it, runs of RGB32 pixels, which the game reads straight into the picture
// it draws from: a PNG costs a decompressor set up per picture, every row inflated
// and unfiltered, and a conversion to RGB32 after.
#include "toolkit/Runs.h"

#include <QFile>
#include <QImage>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fputs("usage: saeatama-embed <in.png> <out.runs>\n", stderr);
        return 2;
    }
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull() || picture.hasAlphaChannel()) {
        std::fprintf(stderr, "saeatama-embed: %s: %s\n", argv[1],
            picture.isNull() ? "cannot read it" : "the game draws no transparency from a picture's own");
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(encodeRuns(picture)) < 0 || !out.flush()) {
        std::fprintf(stderr, "saeatama-embed: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
