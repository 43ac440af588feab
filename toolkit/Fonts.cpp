#include "Fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <cmath>

namespace {
constexpr int ScreenDpi = 96;

void installSubstitutes()
{
    static const bool installed = [] {
        QFont::insertSubstitutions(QString::fromUtf8(GothicFace), QStringList{"IPAGothic", "IPAPGothic"});
        QFont::insertSubstitutions(QString::fromUtf8(MinchoFace), QStringList{"IPAMincho", "IPAPMincho"});
        return true;
    }();
    Q_UNUSED(installed);
}

int mulDiv(int value, int numerator, int denominator)
{
    return int(std::lround(double(value) * numerator / denominator));
}
} // namespace

QFont makeFont(const char* face, int pixels)
{
    installSubstitutes();
    QFont font(QString::fromUtf8(face));
    font.setPixelSize(pixels);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

int fontSize(const QFont& font) { return mulDiv(font.pixelSize(), 72, ScreenDpi); }

void setFontSize(QFont& font, int points) { font.setPixelSize(std::max(1, mulDiv(points, ScreenDpi, 72))); }

bool japaneseFontInstalled()
{
    // The faces the game names are a cheap lookup; the scan by writing system is not.
    if (QFontDatabase::hasFamily(QStringLiteral("IPAGothic")) && QFontDatabase::hasFamily(QStringLiteral("IPAMincho")))
        return true;
    return !QFontDatabase::families(QFontDatabase::Japanese).isEmpty();
}
