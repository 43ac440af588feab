// saeatama-embed <in.png> <out.bmp>: writes a committed picture in the form the game
// embeds it. A BMP is read with a copy per row, where a PNG costs a decompressor set
// up per picture and every row inflated and unfiltered: 7 M instructions at start-up.
#include <QImage>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fputs("usage: saeatama-embed <in.png> <out.bmp>\n", stderr);
        return 2;
    }
    QImage picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull() || picture.hasAlphaChannel()) {
        std::fprintf(stderr, "saeatama-embed: %s: %s\n", argv[1],
            picture.isNull() ? "cannot read it" : "BMP would lose its transparency");
        return 1;
    }
    if (picture.depth() < 8)
        picture = picture.convertToFormat(QImage::Format_Indexed8);
    if (picture.depth() == 8 && picture.colorCount() <= 16) {
        // Qt writes up to 16 colours as 4-bit BMP, whose reading unpacks every
        // pixel; unused entries keep it at 8 bits, read row by row.
        QList<QRgb> table = picture.colorTable();
        table.resize(17);
        picture.setColorTable(table);
    }
    if (!picture.save(QString::fromLocal8Bit(argv[2]), "BMP")) {
        std::fprintf(stderr, "saeatama-embed: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
