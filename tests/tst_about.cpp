#include "about/FVersion.h"
#include "support/FormFixture.h"
#include "support/Layout.h"
#include "toolkit/Fonts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QPainter>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <array>

// The about window: its layout from the labels' real heights, the eyes, the
// address link, and its life from the menu entry to its own release.
class AboutTest : public QObject {
    Q_OBJECT

public slots:
    // Stands in for the desktop's handler of every scheme the tests open.
    void openUrl(const QUrl& url) { opened << url.toString(); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void layout_data();
    void layout();
    void eyes();
    void addresses_data();
    void addresses();
    void linkOpensOnRelease_data();
    void linkOpensOnRelease();
    void freshWindowFreedOnClose_data();
    void freshWindowFreedOnClose();
    void escapeLeavesItOpen();
    void closeButtonGapsEqual();
    void minimisedComesBack();
    void mainTimersRunBehind();

private:
    QStringList opened;
};

namespace {
const QStringList Schemes{"http", "https", "file", "ftp", "mailto", "javascript", "data"};
const QColor Teal(0, 128, 128);

// Opens the about window from the menu.
TVersForm& openAbout(FormFixture& f)
{
    f.form->parts().MM_About.action().trigger();
    return *f.aboutWindow();
}

QRect bounds(const QWidget& w) { return w.geometry(); }

// Eye frame k as the window shows it: the teal ground in the window's colour.
QImage eyeFrame(const TVersForm& about, int k)
{
    QImage frame = about.Img1.canvas().picture().copy(47 * k, 0, 47, 50);
    const QRgb face = about.palette().color(QPalette::Window).rgb();
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (frame.pixel(x, y) == Teal.rgb())
                frame.setPixel(x, y, face);
    return frame;
}

// The runs of columns in which `image` differs from `ground`, as first and last column.
QList<std::pair<int, int>> inkRuns(const QImage& image, const QImage& ground)
{
    QList<std::pair<int, int>> runs;
    bool inRun = false;
    for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < image.height() && !ink; ++y)
            ink = image.pixel(x, y) != ground.pixel(x, y);
        if (ink && inRun)
            runs.back().second = x;
        else if (ink)
            runs.append({x, x});
        inRun = ink;
    }
    return runs;
}

QImage filled(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QImage grabbed(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

QImage shownEyes(TVersForm& about)
{
    return about.grab(QRect(10, 15, 47, 50)).toImage().convertToFormat(QImage::Format_RGB32);
}
} // namespace

void AboutTest::initTestCase()
{
    for (const QString& scheme : Schemes)
        QDesktopServices::setUrlHandler(scheme, this, "openUrl");
}

void AboutTest::cleanupTestCase()
{
    for (const QString& scheme : Schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void AboutTest::layout_data()
{
    QTest::addColumn<int>("noticePixels"); // 0: as made
    QTest::addColumn<int>("listPixels");
    // Tops of the notice, the first heading, the product list, the second heading, the
    // address, 閉じる and the badge's frame; the list's left edge; the window's height.
    QTest::addColumn<QList<int>>("tops");
    QTest::addColumn<int>("listLeft");
    QTest::addColumn<int>("height");
    // As made, the notice is 40 px high and the list 112 px high and 128 px wide.
    QTest::newRow("as made") << 0 << 0 << QList<int>{71, 116, 135, 252, 271, 256, 128} << 71 << 302;
    // A list 70 px taller and 204 px wide: all below it 70 px lower, the badge 35.
    QTest::newRow("taller product list") << 0 << 24 << QList<int>{71, 116, 135, 322, 341, 326, 163} << 33 << 372;
    // A notice 26 px taller: all below it 26 px lower, the badge 26 (its span grows at both ends).
    QTest::newRow("taller notice") << 30 << 0 << QList<int>{71, 142, 161, 278, 297, 282, 154} << 71 << 328;
}

// Every label stands under the one before it by its real height; the button's
// bottom meets the address's, the badge sits centred between notice and button.
void AboutTest::layout()
{
    QFETCH(int, noticePixels);
    QFETCH(int, listPixels);
    ManualClock clock;
    QWidget owner;
    TVersForm made(&owner, clock);
    TVersForm about(&owner, clock);
    if (noticePixels)
        about.LblMsg.setFont(makeFont(MinchoFace, noticePixels));
    if (listPixels)
        about.LblPr.setFont(makeFont(GothicFace, listPixels));
    about.FormCreate();

    QCOMPARE(about.windowTitle(), QStringLiteral("バージョン情報"));
    QCOMPARE(about.LblPr.Caption().count(u'\n'), 6);
    QCOMPARE(about.LblHP.Caption(), QString::fromLatin1(HomePageAddress));
    QCOMPARE(bounds(about.ImgCap), QRect(65, 15, 320, 51));

    QList<int> tops;
    for (const QWidget* w : std::initializer_list<const QWidget*>{
             &about.LblMsg, &about.Lbl1, &about.LblPr, &about.Lbl2, &about.LblHP, &about.BtnEnd, &about.Bvl1})
        tops << w->y();
    QTEST(tops, "tops");
    QCOMPARE(about.LblMsg.x(), 65);
    QCOMPARE(about.Lbl1.x(), 10);
    QTEST(about.LblPr.x(), "listLeft");
    QCOMPARE(about.Lbl2.x(), 10);
    QCOMPARE(about.LblHP.x(), 8);
    QCOMPARE(bounds(about.BtnEnd), QRect(300, tops[5], 80, 31));
    QCOMPARE(bounds(about.Bvl1), QRect(270, tops[6], 110, 110));
    QCOMPARE(bounds(about.ImgC), QRect(275, tops[6] + 5, 100, 100));
    QTEST(about.height(), "height");
    QCOMPARE(about.width(), 392);

    // A taller label makes the window taller by its growth, nothing else.
    const int growth = about.LblMsg.height() - made.LblMsg.height() + about.LblPr.height() - made.LblPr.height();
    QCOMPARE(about.height(), made.height() + growth);
    QCOMPARE(growth > 0, noticePixels || listPixels);
}

// Frame 0 at once, then frame 1 and frame 0 in turn every 400 ms.
void AboutTest::eyes()
{
    FormFixture f;
    TVersForm& about = openAbout(f);
    const QImage ahead = eyeFrame(about, 0), up = eyeFrame(about, 1);
    QVERIFY(ahead != up);
    QVERIFY(about.Img1.canvas().picture().copy(0, 0, 47, 50) != ahead); // the ground is replaced

    f.clock.runDue();
    QCOMPARE(about.Eyes.canvas().picture(), ahead);
    QCOMPARE(shownEyes(about), ahead);
    QCOMPARE(about.Timer1.Interval(), 400);
    for (int tick = 1; tick <= 5; ++tick) {
        f.wait(399);
        QCOMPARE(about.Eyes.canvas().picture(), tick % 2 == 1 ? ahead : up);
        f.wait(1);
        QCOMPARE(about.Eyes.canvas().picture(), tick % 2 == 1 ? up : ahead);
        QCOMPARE(shownEyes(about), tick % 2 == 1 ? up : ahead);
    }
    about.close();
}

void AboutTest::addresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    QTest::newRow("home page") << QString::fromLatin1(HomePageAddress) << true;
    QTest::newRow("http") << "http://example.org/path?q=1" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("ftp") << "ftp://example.org/" << false;
    QTest::newRow("mailto") << "mailto:someone@example.org" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("data") << "data:text/html,<b>x</b>" << false;
    QTest::newRow("no host") << "http://" << false;
    QTest::newRow("no scheme") << "example.org" << false;
    QTest::newRow("empty") << "" << false;
}

// Only web addresses reach the desktop; anything else is refused.
void AboutTest::addresses()
{
    QFETCH(QString, address);
    QFETCH(bool, opened);
    this->opened.clear();
    QCOMPARE(openWebAddress(address), opened);
    QCOMPARE(this->opened, opened ? QStringList{address} : QStringList{});
}

void AboutTest::linkOpensOnRelease_data()
{
    QTest::addColumn<QPoint>("releaseAt"); // in the link's coordinates, 15 px high
    QTest::addColumn<bool>("opens");
    QTest::newRow("click") << QPoint(5, 5) << true;
    QTest::newRow("dragged off to the left") << QPoint(-5, 5) << false;
    QTest::newRow("dragged off below") << QPoint(5, 40) << false;
}

// Like a button, the link acts on release over it, and the about window stays open.
void AboutTest::linkOpensOnRelease()
{
    QFETCH(QPoint, releaseAt);
    QFETCH(bool, opens);
    FormFixture f;
    TVersForm& about = openAbout(f);
    opened.clear();
    QTest::mousePress(&about.LblHP, Qt::LeftButton, {}, about.LblHP.rect().center());
    QVERIFY(opened.isEmpty());
    QTest::mouseRelease(&about.LblHP, Qt::LeftButton, {}, releaseAt);
    QCOMPARE(opened, opens ? QStringList{QString::fromLatin1(HomePageAddress)} : QStringList{});
    QVERIFY(about.isVisible());
    about.close();
}

void AboutTest::freshWindowFreedOnClose_data()
{
    QTest::addColumn<int>("key"); // 0: a click on 閉じる
    QTest::newRow("click") << 0;
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void AboutTest::freshWindowFreedOnClose()
{
    QFETCH(int, key);
    FormFixture f;
    TMainForm& form = *f.form;
    QPointer<TVersForm> first = &openAbout(f);
    QCOMPARE(form.findChildren<TVersForm*>(), QList<TVersForm*>{first});
    QVERIFY(first->isVisible());
    QCOMPARE(first->windowModality(), Qt::ApplicationModal);
    f.wait(400); // the eyes have moved on

    if (key) {
        QVERIFY(QTest::qWaitForWindowActive(first));
        QCOMPARE(QApplication::focusWidget(), &first->BtnEnd);
        QTest::keyClick(&first->BtnEnd, Qt::Key(key));
    } else {
        QTest::mouseClick(&first->BtnEnd, Qt::LeftButton);
    }
    QVERIFY(!first->isVisible());
    QCOMPARE(first->result(), int(QDialog::Accepted));
    QVERIFY(!first->Timer1.Enabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    QVERIFY(form.findChildren<TVersForm*>().isEmpty());
    QCOMPARE(f.clock.nextDue(), qint64(2500)); // only the instructions' pause is left to run

    TVersForm& second = openAbout(f);
    QVERIFY(!second.EyeFrame);
    f.clock.runDue();
    QCOMPARE(second.Eyes.canvas().picture(), eyeFrame(second, 0));
    second.close();
}

// 閉じる is the only way out: Escape, wherever the focus is, leaves the box open
// and its eyes blinking.
void AboutTest::escapeLeavesItOpen()
{
    FormFixture f;
    TVersForm& about = openAbout(f);
    QVERIFY(QTest::qWaitForWindowActive(&about));
    QTest::keyClick(&about.BtnEnd, Qt::Key_Escape);
    QTest::keyClick(&about, Qt::Key_Escape);
    QVERIFY(about.isVisible());
    QVERIFY(about.Timer1.Enabled());
    about.close();
}

// 閉じる shares its free width equally: left of the door, between the door and the
// caption, right of the caption. The door and the caption are found by their ink in the
// button, their boxes by the ink of the door picture and of the caption drawn alone.
void AboutTest::closeButtonGapsEqual()
{
    FormFixture f;
    TVersForm& about = openAbout(f);
    BitButton& button = about.BtnEnd;
    const QImage shown = grabbed(button);
    const QString caption = button.text();
    button.setText(QString());
    button.setGlyph(QImage());
    const QImage face = grabbed(button);
    const QList<std::pair<int, int>> runs = inkRuns(shown, face);
    QVERIFY2(runs.size() >= 2, "no door and caption in the button");

    const QImage door = embeddedPicture("door").copy(0, 0, 16, 16);
    const int doorInkLeft = inkRuns(door, filled(door.size(), door.pixel(0, 15))).first().first;

    const QFontMetrics metrics(button.font());
    const int advance = metrics.horizontalAdvance(caption);
    constexpr int Margin = 10;
    QImage alone = filled(QSize(advance + 2 * Margin, metrics.height()), qRgb(255, 255, 255));
    {
        QPainter painter(&alone);
        painter.setFont(button.font());
        painter.setPen(Qt::black);
        painter.drawText(Margin, metrics.ascent(), caption);
    }
    const QList<std::pair<int, int>> captionInk = inkRuns(alone, filled(alone.size(), qRgb(255, 255, 255)));
    QVERIFY(!captionInk.isEmpty());

    const int doorLeft = runs.first().first - doorInkLeft;
    const int captionLeft = runs[1].first - (captionInk.first().first - Margin);
    const int captionRight = runs.last().second + (Margin + advance - captionInk.last().second);
    const std::array gaps{doorLeft, captionLeft - (doorLeft + door.width()), button.width() - captionRight};
    const QString measured = QString("gaps %1, %2, %3").arg(gaps[0]).arg(gaps[1]).arg(gaps[2]);
    QVERIFY2(std::ranges::min(gaps) >= 0 && std::ranges::max(gaps) - std::ranges::min(gaps) <= 1, qPrintable(measured));
    about.close();
}

// A window manager may minimise the modal box despite its title bar without
// buttons; it comes straight back, or the game would be left hidden behind it.
void AboutTest::minimisedComesBack()
{
    FormFixture f;
    TVersForm& about = openAbout(f);
    QCOMPARE(about.windowFlags() & (Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint),
        Qt::WindowFlags());
    about.setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    QVERIFY(!about.isMinimized());
    QVERIFY(about.isVisible());
    about.close();
}

// Behind the modal box the instructions scroll and the verdict blinks.
void AboutTest::mainTimersRunBehind()
{
    FormFixture f;
    TMainForm& form = *f.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    f.clock.runDue();
    openAbout(f);
    f.wait(2500 + 3 * 100);
    QCOMPARE(form.view().HelpScrollPos, 5);
    f.aboutWindow()->close();

    f.start();
    f.wait(8 * 1250); // time up: the verdict blinks
    TVersForm& about = openAbout(f);
    QVERIFY(about.isVisible());
    const QImage bright = f.board().copy(Layout::CentreDisplay);
    f.wait(500);
    QVERIFY(f.board().copy(Layout::CentreDisplay) != bright);
    f.wait(500);
    QCOMPARE(f.board().copy(Layout::CentreDisplay), bright);
    about.close();
}

QTEST_MAIN(AboutTest)
#include "tst_about.moc"
