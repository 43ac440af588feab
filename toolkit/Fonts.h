#pragma once

#include <QFont>

// The two faces the game is drawn in. Their names are mapped once to the IPA
// fonts, whose metrics come closest to the ones the layout was made for.
inline constexpr auto GothicFace = "ＭＳ ゴシック";
inline constexpr auto MinchoFace = "ＭＳ 明朝";

// Whether the IPA Gothic and Mincho faces are installed.
bool ipaFontsInstalled();

// A font of `face` whose characters are `pixels` high.
QFont makeFont(const char* face, int pixels);

// Point sizes as a 96-dpi screen reports them, rounded like the pixel heights
// they stand for.
int fontSize(const QFont& font);
void setFontSize(QFont& font, int points);

// Whether a face that draws Japanese is installed: the IPA faces the game asks
// for or, failing them, any other. Without one every text shows as boxes.
bool japaneseFontInstalled();
