/*
 * Shows a modal about box with blinking eyes and a link, and opens web addresses with the
 * desktop's handler. The constructor sets up pictures, fonts and texts, FormCreate places the
 * controls from their sizes, and only then does the timer start. A tick copies one of two eye
 * frames from the hidden sheet in Img1 onto the Eyes surface and flips EyeFrame for the next. The
 * box filters the link label's events to catch a click. Closing goes through done, which stops the
 * timer before QDialog finishes.
 */
#include "FVersion.h"

#include "AboutPictures.h"
#include "toolkit/Fonts.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QUrl>

namespace {
constexpr int ClientWidth = 392;
constexpr int BottomMargin = 15;
constexpr int LabelFontPixels = 15;
constexpr int WindowFontPixels = 18;
constexpr int EyeInterval = 400;
constexpr QSize EyeSize = About::EyeFrameSize;
constexpr QRect EyePlace(QPoint(10, 15), EyeSize);
// The window definition: places and sizes the layout starts from.
constexpr QPoint CaptionPlace(65, 15);
constexpr int HeadingLeft = 10;
constexpr int AddressLeft = 8;
// Only the left edge and the size hold; FormCreate works out the top from the notice and the
// button.
constexpr QRect BadgeFrame(270, 0, 110, 110);
constexpr int BadgeInset = 5;
constexpr QSize CloseButtonSize(80, 31);
// Gaps of the layout: below a block of text, and between a heading and its text.
constexpr int BlockGap = 5;
constexpr int HeadingGap = 3;
const QColor EyeGround(About::PictureGround);
const QColor Navy(Board::Navy);

// Marked for translation here but looked up by tr() in FormCreate, since a translator is not yet
// installed when these are initialised. The context must stay the class name, or tr() finds no
// match.
const char* const Notice = QT_TRANSLATE_NOOP("TVersForm", "頭を冴えさせる毎日の鍛錬。\n計算と記憶で脳を鍛えよう。");
const char* const Products = QT_TRANSLATE_NOOP("TVersForm",
    "冴頭道場 計算の巻\n"
    "冴頭道場 記憶の巻\n"
    "冴頭道場 暗算の型\n"
    "冴頭道場 数字の型\n"
    "冴頭道場 集中の型\n"
    "冴頭道場 速読の型\n"
    "冴頭道場 持久の型");

void setUp(Label& label, const QString& caption, const QFont& font, const QColor& colour)
{
    label.fontColor = colour;
    label.Transparent = true;
    label.setFont(font);
    label.setCaption(caption);
}
} // namespace

bool openWebAddress(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https") || url.host().isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}

// The controls are both members and children of the box. As members they are destroyed before the
// QDialog base, so they have left its child list before it would delete them.
TVersForm::TVersForm(QWidget* owner, Clock& clock)
    : QDialog(owner), Img1(this), ImgCap(this), LblMsg(this), Lbl1(this), LblPr(this), Lbl2(this), LblHP(this),
      Bvl1(this, Bevel::Shape::Box), ImgC(this), BtnEnd(this), Timer1(clock), Eyes(this)
{
    // The box must be created with new and not used once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("バージョン情報"));
    setNoBorderIcons(*this);
    setFont(makeFont(MinchoFace, WindowFontPixels));
    setAutoFillBackground(true);
    QPalette face = palette();
    face.setColor(QPalette::Window, ButtonFace);
    setPalette(face);

    Img1.setPicture(embeddedPicture("eyes"));
    Img1.hide();
    ImgCap.setPicture(embeddedPicture("caption"));
    ImgCap.setTransparent(true);
    ImgCap.move(CaptionPlace);
    ImgC.setPicture(embeddedPicture("badge"));
    ImgC.setTransparent(true);
    Eyes.setGeometry(EyePlace);
    Eyes.canvas().Brush.Color = ButtonFace;
    Eyes.canvas().fillRect(Eyes.rect());

    const QFont gothic = makeFont(GothicFace, LabelFontPixels);
    setUp(LblMsg, QString(), makeFont(MinchoFace, WindowFontPixels), Qt::black);
    setUp(Lbl1, QStringLiteral("My Products"), gothic, Qt::red);
    Lbl1.move(HeadingLeft, 0);
    setUp(LblPr, QString(), gothic, Navy);
    setUp(Lbl2, QStringLiteral("My HomePage"), gothic, Qt::red);
    Lbl2.move(HeadingLeft, 0);
    LblHP.underline = true;
    setUp(LblHP, QString::fromLatin1(HomePageAddress), gothic, Qt::blue);
    LblHP.move(AddressLeft, 0);
    LblHP.setCursor(Qt::PointingHandCursor);
    LblHP.installEventFilter(this);

    Bvl1.setGeometry(BadgeFrame);

    BtnEnd.setText(tr("閉じる"));
    BtnEnd.setFont(makeFont(MinchoFace, LabelFontPixels));
    BtnEnd.setGlyph(embeddedPicture("door"), 2);
    BtnEnd.resize(CloseButtonSize);
    BtnEnd.setDefault(true);
    connect(&BtnEnd, &QPushButton::clicked, this, &QDialog::accept);

    Timer1.OnTimer = [this] { Timer1Timer(); };
    FormCreate();
    Timer1.setEnabled(true);
}

// Works down the left column, each control placed by the bottom of the one above, so a caption is
// set before its label's size is read.
void TVersForm::FormCreate()
{
    LblMsg.setCaption(tr(Notice));
    LblMsg.move(ImgCap.x(), ImgCap.y() + ImgCap.height() + BlockGap);
    Lbl1.move(Lbl1.x(), LblMsg.y() + LblMsg.height() + BlockGap);
    LblPr.setCaption(tr(Products));
    LblPr.move((Bvl1.x() - LblPr.width()) / 2, Lbl1.y() + Lbl1.height() + HeadingGap);
    Lbl2.move(Lbl2.x(), LblPr.y() + LblPr.height() + BlockGap);
    LblHP.move(LblHP.x(), Lbl2.y() + Lbl2.height() + HeadingGap);
    BtnEnd.move(BtnEnd.x(), LblHP.y() + LblHP.height() - BtnEnd.height());
    // Centres the frame between the notice and the button: with the notice ending at 80 and the
    // button at 250, the top is (80 + 250 - 110) / 2 = 110, leaving 30 on either side. The
    // button's y must therefore be set first.
    Bvl1.move(Bvl1.x(), (LblMsg.y() + LblMsg.height() + BtnEnd.y() - Bvl1.height()) / 2);
    ImgC.move(Bvl1.x() + BadgeInset, Bvl1.y() + BadgeInset);
    BtnEnd.move(Bvl1.x() + Bvl1.width() - BtnEnd.width(), BtnEnd.y());
    setFixedSize(ClientWidth, BtnEnd.y() + BtnEnd.height() + BottomMargin);
    EyeFrame = false;
}

void TVersForm::Timer1Timer()
{
    if (Timer1.Interval() == 1)
        Timer1.setInterval(EyeInterval);
    DrawEye();
    EyeFrame = !EyeFrame;
}

void TVersForm::DrawEye()
{
    // The looking-up frame starts one frame width in, at x = 47. BrushCopy puts the brush colour
    // wherever the sheet has EyeGround, so the brush is set before the copy.
    const QRect source(EyeFrame ? EyeSize.width() : 0, 0, EyeSize.width(), EyeSize.height());
    Canvas& surface = Eyes.canvas();
    surface.Brush.Color = palette().color(QPalette::Window);
    surface.BrushCopy(QRect(QPoint(0, 0), EyeSize), Img1.canvas(), source, EyeGround);
}

void TVersForm::FormCloseQuery() { Timer1.setEnabled(false); }

void TVersForm::LblHPClick() { openWebAddress(LblHP.Caption()); }

// Centred on the screen, not over the main window.
void TVersForm::showEvent(QShowEvent* event)
{
    placeOnScreen(*this);
    QDialog::showEvent(event);
}

// Every way of closing the box passes here: the eyes stop before it goes.
void TVersForm::done(int result)
{
    FormCloseQuery();
    QDialog::done(result);
}

// 閉じる is the only way out: Escape does not cancel the box.
void TVersForm::keyPressEvent(QKeyEvent* event)
{
    // QDialog's own handler would reject the box on this key. Other keys still reach it, so Enter
    // presses the default button.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The box is modal: a window manager that minimises it anyway takes the game with
// it and leaves no way back through the game, so the box comes straight back.
void TVersForm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Clears the minimised bit alone and keeps the other state flags.
                setWindowState(windowState() & ~Qt::WindowMinimized);
                activateWindow();
            },
            Qt::QueuedConnection);
}

// Like a button, the link acts on release over it: a press dragged away opens nothing.
bool TVersForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &LblHP && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The position is in the label's own coordinates, and Qt sends the release to the widget
        // that was pressed even when the pointer has left it.
        if (LblHP.rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
            LblHPClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
