// The window's pictures on a screen of the device pixel ratio QT_SCALE_FACTOR gives (run at 2,
// and at 1 for comparison): what the window shows are the pixels of the picture drawn for that
// density, in the same logical place and clipped by the same box.
#include "testing/ExamWindow.h"

#include "Twips.h"

#include <QImageReader>
#include <QSet>

using namespace varn;
using namespace varn::testing;

namespace {

bool dense()
{
    return qApp->devicePixelRatio() > 1.0;
}

// Pixels only: no device pixel ratio, one format.
QImage pixels(const QImage &image, const QRect &rect = {})
{
    QImage copy = (rect.isNull() ? image : image.copy(rect)).convertToFormat(QImage::Format_RGB32);
    copy.setDevicePixelRatio(1.0);
    return copy;
}

// What the window shows in a widget's rectangle, in device pixels.
QImage shown(QWidget *window, QWidget *widget)
{
    return pixels(
        window->grab(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())).toImage());
}

int distinctColours(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    }
    return static_cast<int>(colours.size());
}

// The mark's 1x picture: the icon's 32 x 32 image with the most colours (256 against 16).
QImage markOneX()
{
    QImageReader reader(QStringLiteral(":/mark.ico"));
    QImage best;
    for (int i = 0; i < reader.imageCount() && reader.jumpToImage(i); ++i) {
        const QImage image = reader.read();
        if (image.width() == 32 &&
            (best.isNull() || distinctColours(image) > distinctColours(best)))
            best = image;
    }
    return best;
}

QImage nearestTwice(const QImage &image)
{
    return image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace

class TestHiDpi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void background();
    void mark();
    void figure_data();
    void figure();
};

void TestHiDpi::initTestCase()
{
    const qreal ratio = qApp->devicePixelRatio();
    QVERIFY2(qFuzzyCompare(ratio, 1.0) || qFuzzyCompare(ratio, 2.0),
             "run with QT_SCALE_FACTOR=1 or 2");
}

void TestHiDpi::background()
{
    ExamWindow w;
    QWidget *client = w.form->centralWidget();
    const QImage oneX(QStringLiteral(":/background.gif"));
    QCOMPARE(oneX.size(), QSize(794, 567));
    const QImage twoX(QStringLiteral(":/background@2x.png"));
    QCOMPARE(twoX.size(), QSize(1588, 1134));
    // Above the start button: background only. Painted whole from the corner, and painted in
    // part away from it, as when a window that covered part of it goes away.
    for (const QRect &logical : {QRect(0, 0, twips(2100), twips(1020)), QRect(37, 13, 50, 40)}) {
        const QImage grabbed =
            pixels(w.form->grab(logical.translated(client->mapTo(w.form, QPoint(0, 0)))).toImage());
        if (!dense()) {
            QCOMPARE(grabbed, pixels(oneX, logical));
            continue;
        }
        const QRect device(logical.topLeft() * 2, logical.size() * 2);
        QVERIFY(pixels(twoX, device) != pixels(nearestTwice(oneX), device));
        QCOMPARE(grabbed, pixels(twoX, device));
    }
}

void TestHiDpi::mark()
{
    ExamWindow w;
    w.press(w.form->cmdスタート);
    w.click(3, 3); // the right answer to question 3
    PictureBox *box = w.form->pctマル.item(3);
    QCOMPARE(box->size(), QSize(33, 33));
    const QImage under = shown(w.form, box);
    w.press(w.form->cmd得点);
    QVERIFY(box->isVisible());
    const QImage withMark = shown(w.form, box);

    QImage picture = markOneX();
    if (dense()) {
        const QImage twoX(QStringLiteral(":/mark@2x.png"));
        QCOMPARE(twoX.size(), QSize(64, 64));
        QVERIFY(pixels(twoX) != pixels(nearestTwice(picture)));
        picture = twoX;
    }
    QVERIFY(!picture.isNull());
    QCOMPARE(box->pixmap().deviceIndependentSize(), QSizeF(32, 32));
    // The ring where the picture has ink, the page through its transparent ground.
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    QImage expected = under;
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            QVERIFY(qAlpha(p) == 0 || qAlpha(p) == 255);
            if (qAlpha(p) == 255) {
                expected.setPixel(x, y, p);
                ++ink;
            }
        }
    }
    QVERIFY(ink > picture.width() * picture.height() / 4);
    QCOMPARE(withMark, expected);
}

void TestHiDpi::figure_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("pictureNumber");
    QTest::newRow("図５") << 5 << 7;
    QTest::newRow("図18,表5, wider than its box") << 19 << 23;
    QTest::newRow("図１９, the last") << 21 << 24;
}

void TestHiDpi::figure()
{
    QFETCH(int, page);
    QFETCH(int, pictureNumber);
    ExamWindow w;
    PictureBox *box = w.form->picture(pictureNumber);
    QVERIFY(box);
    QVERIFY(!box->hasPicture()); // decoded on the page's first visit
    w.clickTab(w.form->stbVarn, page);
    QVERIFY(box->isVisible());

    const QString name =
        QStringLiteral(":/paper/figures/page%1").arg(page, 2, 10, QLatin1Char('0'));
    const QImage oneX(name + QStringLiteral(".jpg"));
    const QImage twoX(name + QStringLiteral("@2x.jpg"));
    QImage picture = oneX;
    if (dense() && !twoX.isNull()) {
        QCOMPARE(twoX.size(), oneX.size() * 2);
        picture = twoX;
    }
    QCOMPARE(box->pixmap().deviceIndependentSize(), QSizeF(oneX.size()));
    if (dense() && twoX.isNull()) {
        // Without its 2x picture the box shows the 1x one, in the same place.
        QCOMPARE(box->pixmap().devicePixelRatio(), 1.0);
        QCOMPARE(pixels(box->pixmap().toImage()), pixels(oneX));
        return;
    }
    // From the box's top-left corner, clipped by the box.
    const qreal ratio = qApp->devicePixelRatio();
    const QRect drawn = QRect(QPoint(0, 0), box->size() * ratio).intersected(picture.rect());
    QCOMPARE(shown(w.form, box).copy(drawn), pixels(picture, drawn));
    if (page == 19)
        QVERIFY(drawn.width() < picture.width());
}

QTEST_MAIN(TestHiDpi)
#include "test_hidpi.moc"
