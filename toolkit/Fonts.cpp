#include "Fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <cmath>

namespace {
constexpr int ScreenDpi = 96;

// Each face the layout was made for, the IPA face standing in for it, and the
// fallbacks fontconfig is offered when the IPA faces are missing.
struct Face {
    const char* name;
    const char* ipa;
    const char* proportional;
};
constexpr Face Faces[] = {{GothicFace, "IPAGothic", "IPAPGothic"}, {MinchoFace, "IPAMincho", "IPAPMincho"}};

QString familyFor(const char* face)
{
    static const bool ipaInstalled = [] {
        if (ipaFontsInstalled())
            return true;
        for (const Face& f : Faces)
            QFont::insertSubstitutions(
                QString::fromUtf8(f.name), {QString::fromLatin1(f.ipa), QString::fromLatin1(f.proportional)});
        return false;
    }();
    for (const Face& f : Faces) {
        if (ipaInstalled && qstrcmp(face, f.name) == 0)
            return QString::fromLatin1(f.ipa);
    }
    return QString::fromUtf8(face);
}

int mulDiv(int value, int numerator, int denominator)
{
    return int(std::lround(double(value) * numerator / denominator));
}
} // namespace

bool ipaFontsInstalled()
{
    // The list of installed families, unlike a look-up by name, asks fontconfig
    // for no alias resolution.
    const QStringList families = QFontDatabase::families();
    return families.contains(QStringLiteral("IPAGothic")) && families.contains(QStringLiteral("IPAMincho"));
}

QFont makeFont(const char* face, int pixels)
{
    // Naming the installed face spares fontconfig a substitution query per font.
    QFont font(familyFor(face));
    font.setPixelSize(pixels);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

int fontSize(const QFont& font) { return mulDiv(font.pixelSize(), 72, ScreenDpi); }

void setFontSize(QFont& font, int points) { font.setPixelSize(std::max(1, mulDiv(points, ScreenDpi, 72))); }

bool japaneseFontInstalled()
{
    // The faces the game names are a cheap lookup; the scan by writing system is not.
    return ipaFontsInstalled() || !QFontDatabase::families(QFontDatabase::Japanese).isEmpty();
}
