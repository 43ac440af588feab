#pragma once

#include "toolkit/BitButton.h"
#include "toolkit/Canvas.h"
#include "toolkit/Image.h"
#include "toolkit/Timer.h"
#include "toolkit/Widgets.h"

#include <QDialog>

class Clock;

// The address the about window shows and opens.
inline constexpr auto HomePageAddress = "https://saeatama-dojo.example.org/";

// Opens `address` with the desktop's handler, if it is a web address; anything
// else is refused. Returns whether it was handed on.
bool openWebAddress(const QString& address);

// The about box: title picture with blinking eyes, a notice, the product
// list, the home-page link and a badge. Modal; it frees itself when closed.
class TVersForm : public QDialog {
    Q_OBJECT

public:
    TVersForm(QWidget* owner, Clock& clock);

    Image Img1;
    Image ImgCap;
    Label LblMsg;
    Label Lbl1;
    Label LblPr;
    Label Lbl2;
    Label LblHP;
    Bevel Bvl1;
    Image ImgC;
    BitButton BtnEnd;
    Timer Timer1;

    // The eye frame the next tick draws: false looking ahead, true looking up.
    bool EyeFrame = false;
    // The window's own surface under the eyes.
    Image Eyes;

    void FormCreate();
    void Timer1Timer();
    void DrawEye();
    void FormCloseQuery();
    void LblHPClick();

protected:
    void done(int result) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
