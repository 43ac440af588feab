#include "Fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <cmath>

namespace {
constexpr int ScreenDpi = 96;

// Each face the layout was made for, the IPA face standing in for it under its
// Latin and its Japanese name, and the fallbacks fontconfig is offered when the
// IPA faces are missing.
struct Face {
    const char* name;
    const char* ipa;
    const char* ipaJapanese;
    const char* proportional;
};
constexpr Face Faces[]
    = {{GothicFace, "IPAGothic", "IPAゴシック", "IPAPGothic"}, {MinchoFace, "IPAMincho", "IPA明朝", "IPAPMincho"}};

// The name the font database lists `face` under: fontconfig gives a face the
// family name of its language first, so on a Japanese desktop (FC_LANG=ja)
// the IPA faces are listed by their Japanese names. Empty if it is missing.
QString installedName(const QStringList& families, const Face& face)
{
    for (const char* name : {face.ipa, face.ipaJapanese}) {
        const QString family = QString::fromUtf8(name);
        if (families.contains(family))
            return family;
    }
    return {};
}

// The installed names of the IPA faces, in the order of Faces; empty while
// either face is missing.
const QStringList& ipaFamilies()
{
    static const QStringList names = [] {
        // The list of installed families, unlike a look-up by name, asks fontconfig
        // for no alias resolution.
        const QStringList families = QFontDatabase::families();
        QStringList found;
        for (const Face& f : Faces) {
            const QString name = installedName(families, f);
            if (name.isEmpty())
                return QStringList();
            found.append(name);
        }
        return found;
    }();
    return names;
}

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
    for (std::size_t i = 0; ipaInstalled && i < std::size(Faces); ++i) {
        if (qstrcmp(face, Faces[i].name) == 0)
            return ipaFamilies()[int(i)];
    }
    return QString::fromUtf8(face);
}

int mulDiv(int value, int numerator, int denominator)
{
    return int(std::lround(double(value) * numerator / denominator));
}
} // namespace

bool ipaFontsInstalled() { return !ipaFamilies().isEmpty(); }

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
