// The compiled-in pictures, animations, style sheet and catalogs.
//
// The resource paths are collected from the program's sources when the test
// runs, so a path added anywhere in the code is checked without touching
// this file. Besides loading, the pictures are checked for what the program
// relies on: hover twins of the same size, twice-as-large twins for high
// resolution screens, animations with several frames, and keypad overlays
// that are transparent, distinct and light the right button.

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QMovie>
#include <QPainter>
#include <QPointF>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtMath>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

const QString kSourceDir = QStringLiteral(TAVO_SOURCE_DIR);

// Folders whose sources may name resources, and the style sheets.
const QStringList kSourceFolders = {QStringLiteral("app"),   QStringLiteral("model"), QStringLiteral("device"),
                                    QStringLiteral("store"), QStringLiteral("ui"),    QStringLiteral("controller"),
                                    QStringLiteral("window")};

// Icons given to the buttons that load "<path>-selected" under the mouse
// (CustIconButton, CustBorderButton). The sources are scanned for these
// constructions as well; this list keeps the known ones checked even when
// a path reaches the button through a variable.
const QStringList kKnownHoverIcons = {QStringLiteral(":/img/icon-tishi"), QStringLiteral(":/img/img-about"),
                                      QStringLiteral(":/img/btn-jiaocheng"), QStringLiteral(":/img/icon-more"),
                                      QStringLiteral(":/img/btn-built")};

const QString kBase = QStringLiteral(":/img/img-empty");

struct SourceScan
{
    int fileCount = 0;
    QMap<QString, QString> paths;      // resource path -> first file naming it
    QMap<QString, QString> hoverIcons; // icon path -> file constructing the button
    QSet<QString> overlayCandidates;   // pictures named beside the keypad base
};

QStringList sourceFiles()
{
    QStringList files;
    for (const QString &folder : kSourceFolders) {
        QDirIterator it(kSourceDir + QLatin1Char('/') + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    QDirIterator qss(kSourceDir + QStringLiteral("/resources/qss"), {QStringLiteral("*.qss")}, QDir::Files);
    while (qss.hasNext())
        files << qss.next();
    files.sort();
    return files;
}

// Every ":/img/...", ":/image/...", ":/qss/..." and ":/qm/..." in a text, in
// string literals and inside style sheets (url(:/img/...)) alike. A path
// that is only the start of a name built at run time (followed by "%1", or
// ending in "-" or "/") is left out.
QStringList resourcePathsIn(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(R"(:/(?:img|image|qss|qm)/[A-Za-z0-9_@+.\-]+)"));
    QStringList found;
    auto it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QString path = m.captured(0);
        while (path.endsWith(QLatin1Char('.')))
            path.chop(1);
        const int after = m.capturedEnd(0);
        if (after < text.size() && (text.at(after) == QLatin1Char('%') || text.at(after) == QLatin1Char('{')))
            continue;
        if (path.endsWith(QLatin1Char('-')) || path.endsWith(QLatin1Char('/')))
            continue;
        found << path;
    }
    return found;
}

const SourceScan &scan()
{
    static const SourceScan result = [] {
        SourceScan s;
        static const QRegularExpression hoverButton(QStringLiteral(R"(\b(?:CustIconButton|CustBorderButton)\s*[({])"));
        for (const QString &file : sourceFiles()) {
            QFile f(file);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            ++s.fileCount;
            const QString text = QString::fromUtf8(f.readAll());
            const QString shortName = QDir(kSourceDir).relativeFilePath(file);
            const QStringList paths = resourcePathsIn(text);
            for (const QString &p : paths) {
                if (!s.paths.contains(p))
                    s.paths.insert(p, shortName);
            }
            // the table of overlays: a file naming the base among several
            // other keypad pictures
            QSet<QString> pictures;
            for (const QString &p : paths) {
                if (p.startsWith(QStringLiteral(":/img/img-")) && p != kBase)
                    pictures.insert(p);
            }
            if (paths.contains(kBase) && pictures.size() >= 5)
                s.overlayCandidates.unite(pictures);
            // the statement that constructs a hover button, up to its end
            auto it = hoverButton.globalMatch(text);
            while (it.hasNext()) {
                const QRegularExpressionMatch m = it.next();
                int end = text.indexOf(QLatin1Char(';'), m.capturedEnd(0));
                if (end < 0)
                    end = text.size();
                for (const QString &p : resourcePathsIn(text.mid(m.capturedStart(0), end - m.capturedStart(0))))
                    s.hoverIcons.insert(p, shortName);
            }
        }
        for (const QString &p : kKnownHoverIcons) {
            if (!s.hoverIcons.contains(p))
                s.hoverIcons.insert(p, QStringLiteral("(button icon)"));
        }
        return s;
    }();
    return result;
}

QImage readImage(const QString &path, QString *error = nullptr)
{
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull() && error)
        *error = reader.errorString();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QSize imageSize(const QString &path)
{
    QImageReader reader(path);
    return reader.size();
}

// Pixels of the accent colours (#0bcdff, #00b3e2) drawn solidly.
bool isAccent(QRgb c)
{
    return qAlpha(c) >= 160 && qRed(c) <= 90 && qGreen(c) >= 150 && qGreen(c) <= 235 && qBlue(c) >= 200;
}

QVector<bool> accentMask(const QImage &image)
{
    QVector<bool> mask(image.width() * image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            mask[y * image.width() + x] = isAccent(line[x]);
    }
    return mask;
}

int count(const QVector<bool> &mask)
{
    return static_cast<int>(std::count(mask.cbegin(), mask.cend(), true));
}

// Share of the pixels of `part` that are also set in `whole`.
double coverage(const QVector<bool> &whole, const QVector<bool> &part)
{
    int inPart = 0;
    int inBoth = 0;
    for (int i = 0; i < part.size(); ++i) {
        if (part[i]) {
            ++inPart;
            if (whole.value(i))
                ++inBoth;
        }
    }
    return inPart == 0 ? 0.0 : double(inBoth) / inPart;
}

QPointF centroid(const QVector<bool> &mask, int width)
{
    double sx = 0;
    double sy = 0;
    int n = 0;
    for (int i = 0; i < mask.size(); ++i) {
        if (mask[i]) {
            sx += i % width + 0.5;
            sy += i / width + 0.5;
            ++n;
        }
    }
    return n == 0 ? QPointF(-1, -1) : QPointF(sx / n, sy / n);
}

// Angle of a vector in screen degrees: 0 right, 90 down, 180 left, 270 up.
double screenAngle(QPointF v)
{
    double a = qRadiansToDegrees(std::atan2(v.y(), v.x()));
    return a < 0 ? a + 360 : a;
}

double angleBetween(double a, double b)
{
    const double d = std::fmod(std::abs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

// The overlays drawn over the keypad base: every picture named beside the
// base in the sources, and every picture of the base's size.
QStringList overlays()
{
    QSet<QString> set = scan().overlayCandidates;
    const QSize base = imageSize(kBase);
    QDirIterator it(QStringLiteral(":/img"));
    while (it.hasNext()) {
        const QString path = it.next();
        if (path != kBase && !path.endsWith(QStringLiteral("@2x")) && imageSize(path) == base)
            set.insert(path);
    }
    QStringList list(set.cbegin(), set.cend());
    list.sort();
    return list;
}

struct QrcEntry
{
    QString path; // resource path, ":/<prefix>/<alias>"
    QString file; // file in the source tree
};

QList<QrcEntry> qrcEntries(const QString &qrcFile)
{
    QList<QrcEntry> entries;
    QFile f(qrcFile);
    if (!f.open(QIODevice::ReadOnly))
        return entries;
    QXmlStreamReader xml(&f);
    QString prefix;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("qresource")) {
            prefix = xml.attributes().value(QStringLiteral("prefix")).toString();
        } else if (xml.name() == QLatin1String("file")) {
            const QString alias = xml.attributes().value(QStringLiteral("alias")).toString();
            const QString file = xml.readElementText();
            const QString name = alias.isEmpty() ? file : alias;
            entries.append({QStringLiteral(":") + prefix + QLatin1Char('/') + name,
                            QFileInfo(qrcFile).absolutePath() + QLatin1Char('/') + file});
        }
    }
    return entries;
}

const QStringList kImageQrcFiles = {QStringLiteral("resources/img.qrc"), QStringLiteral("resources/image.qrc")};

} // namespace

class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void sourcesAreScanned();
    void referencedResourceLoads_data();
    void referencedResourceLoads();
    void hoverTwinLoads_data();
    void hoverTwinLoads();
    void animationPlays_data();
    void animationPlays();
    void loadingAnimationLoops();
    void welcomeAnimationRestsOnFinishedMark();

    void pictureHasTwiceAsLargeTwin_data();
    void pictureHasTwiceAsLargeTwin();

    void overlayLeavesBaseVisible_data();
    void overlayLeavesBaseVisible();
    void overlaysAreDistinct();
    void baseDrawnTwiceLooksTheSame_data();
    void baseDrawnTwiceLooksTheSame();
    void highlightSitsOnItsButton_data();
    void highlightSitsOnItsButton();
    void combinedHighlightHoldsBothParts_data();
    void combinedHighlightHoldsBothParts();
    void rowIconLightsItsPart_data();
    void rowIconLightsItsPart();

    void applicationIconsMatch_data();
    void applicationIconsMatch();
};

void TestResources::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY2(QDir(kSourceDir).exists(), qPrintable(kSourceDir));
    QVERIFY(QImageReader::supportedImageFormats().contains("gif"));
    QVERIFY(QImageReader::supportedImageFormats().contains("png"));
}

void TestResources::sourcesAreScanned()
{
    // Guards the data-driven checks below against an empty scan.
    QVERIFY2(scan().fileCount > 0, "no source file found under the source folder");
    QVERIFY(!scan().paths.isEmpty());
    const QString pathInOneFile =
        resourcePathsIn(QStringLiteral("x(\":/img/a-b\"); y(\"border-image:url(:/img/c+d)\"); "
                                       "z(QString(\":/img/e-%1\").arg(1)); w(\":/img/f-\" + n); "
                                       "// shows :/image/g."))
            .join(QLatin1Char(' '));
    QCOMPARE(pathInOneFile, QStringLiteral(":/img/a-b :/img/c+d :/image/g"));
}

void TestResources::referencedResourceLoads_data()
{
    QTest::addColumn<QString>("path");
    for (auto it = scan().paths.cbegin(); it != scan().paths.cend(); ++it)
        QTest::newRow(qPrintable(it.key() + QStringLiteral(" in ") + it.value())) << it.key();
}

void TestResources::referencedResourceLoads()
{
    QFETCH(QString, path);
    QVERIFY2(QFile::exists(path), qPrintable(path + QStringLiteral(" is not in the resources")));
    if (path.startsWith(QStringLiteral(":/qm/"))) {
        QTranslator translator;
        QVERIFY2(translator.load(path), qPrintable(path));
        QVERIFY(!translator.isEmpty());
    } else if (path.startsWith(QStringLiteral(":/qss/"))) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QVERIFY(!text.trimmed().isEmpty());
        QCOMPARE(text.count(QLatin1Char('{')), text.count(QLatin1Char('}')));
    } else {
        QString error;
        const QImage image = readImage(path, &error);
        QVERIFY2(!image.isNull(), qPrintable(path + QStringLiteral(": ") + error));
        QVERIFY(image.width() > 0 && image.height() > 0);
    }
}

void TestResources::hoverTwinLoads_data()
{
    QTest::addColumn<QString>("path");
    for (auto it = scan().hoverIcons.cbegin(); it != scan().hoverIcons.cend(); ++it)
        QTest::newRow(qPrintable(it.key() + QStringLiteral(" in ") + it.value())) << it.key();
    // style sheets and labels that swap to a "-selected" picture name it
    // themselves; their plain picture must have the same size
    for (auto it = scan().paths.cbegin(); it != scan().paths.cend(); ++it) {
        if (it.key().endsWith(QStringLiteral("-selected"))) {
            const QString plain = it.key().chopped(int(qstrlen("-selected")));
            if (scan().paths.contains(plain) && !scan().hoverIcons.contains(plain))
                QTest::newRow(qPrintable(plain + QStringLiteral(" in ") + it.value())) << plain;
        }
    }
}

void TestResources::hoverTwinLoads()
{
    QFETCH(QString, path);
    const QString hover = path + QStringLiteral("-selected");
    const QImage plain = readImage(path);
    const QImage selected = readImage(hover);
    QVERIFY2(!plain.isNull(), qPrintable(path));
    QVERIFY2(!selected.isNull(), qPrintable(hover));
    // a twin of another size would make the button jump under the mouse
    QCOMPARE(selected.size(), plain.size());
    QVERIFY2(selected != plain, "the hover picture looks the same as the plain one");
}

void TestResources::animationPlays_data()
{
    QTest::addColumn<QString>("path");
    QSet<QString> paths;
    for (const QString &p : scan().paths.keys()) {
        if (QFileInfo(p).fileName().startsWith(QStringLiteral("gif-")))
            paths.insert(p);
    }
    for (const QString &qrc : kImageQrcFiles) {
        for (const QrcEntry &e : qrcEntries(kSourceDir + QLatin1Char('/') + qrc)) {
            if (e.file.endsWith(QStringLiteral(".gif")))
                paths.insert(e.path);
        }
    }
    QStringList sorted(paths.cbegin(), paths.cend());
    sorted.sort();
    for (const QString &p : sorted)
        QTest::newRow(qPrintable(p)) << p;
}

void TestResources::animationPlays()
{
    QFETCH(QString, path);
    QMovie movie(path);
    QVERIFY2(movie.isValid(), qPrintable(path));
    QVERIFY2(movie.frameCount() > 1, qPrintable(QStringLiteral("%1 frames").arg(movie.frameCount())));
    const QSize size = imageSize(path);
    for (int i = 0; i < movie.frameCount(); ++i) {
        QVERIFY2(movie.jumpToFrame(i), qPrintable(QStringLiteral("frame %1").arg(i)));
        const QImage frame = movie.currentImage();
        QVERIFY(!frame.isNull());
        QCOMPARE(frame.size(), size);
    }
    // Every frame has a delay of its own. Read from the file: the movie's
    // own figure is shortened by the time it took to decode the frame, so
    // it drops to 0 on a slow or busy machine.
    QImageReader reader(path);
    for (int i = 0; i < movie.frameCount(); ++i) {
        QVERIFY2(!reader.read().isNull(), qPrintable(QStringLiteral("frame %1").arg(i)));
        QVERIFY2(reader.nextImageDelay() > 0, qPrintable(QStringLiteral("frame %1").arg(i)));
    }
    // the first frame already shows something
    QVERIFY(movie.jumpToFrame(0));
    const QImage first = movie.currentImage().convertToFormat(QImage::Format_ARGB32);
    bool visible = false;
    for (int y = 0; y < first.height() && !visible; ++y) {
        for (int x = 0; x < first.width() && !visible; ++x)
            visible = qAlpha(first.pixel(x, y)) > 0;
    }
    QVERIFY(visible);
}

void TestResources::loadingAnimationLoops()
{
    // shown for as long as a device task runs, so it must not stop
    for (const QString &path : {QStringLiteral(":/img/gif-loading"), QStringLiteral(":/img/gif-loading@2x")}) {
        QMovie movie(path);
        QVERIFY2(movie.isValid(), qPrintable(path));
        QCOMPARE(movie.loopCount(), -1);
    }
}

void TestResources::welcomeAnimationRestsOnFinishedMark()
{
    // The welcome page stops the animation when the last frame comes and
    // keeps the one before: that frame must be the finished word mark, and
    // the drawing must have visibly grown up to it.
    for (const QString &path : {QStringLiteral(":/img/gif-welcome"), QStringLiteral(":/img/gif-welcome@2x")}) {
        QMovie movie(path);
        QVERIFY2(movie.isValid(), qPrintable(path));
        const int n = movie.frameCount();
        QVERIFY(n >= 3);
        // GIF frames can only be reached one after the other
        QImage first;
        QImage resting;
        QImage last;
        for (int i = 0; i < n; ++i) {
            QVERIFY(movie.jumpToFrame(i));
            const QImage frame = movie.currentImage().convertToFormat(QImage::Format_ARGB32);
            if (i == 0)
                first = frame;
            if (i == n - 2)
                resting = frame;
            if (i == n - 1)
                last = frame;
        }
        auto opaque = [](const QImage &image) {
            int c = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x)
                    c += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
            }
            return c;
        };
        int differing = 0;
        for (int y = 0; y < resting.height(); ++y) {
            for (int x = 0; x < resting.width(); ++x) {
                const QRgb a = resting.pixel(x, y);
                const QRgb b = last.pixel(x, y);
                if (qAlpha(a) != qAlpha(b) || std::abs(qRed(a) - qRed(b)) > 2 || std::abs(qGreen(a) - qGreen(b)) > 2 ||
                    std::abs(qBlue(a) - qBlue(b)) > 2)
                    ++differing;
            }
        }
        // (a repeated frame may differ in a pixel by a shade, to stay a frame of its own)
        QVERIFY2(differing <= resting.width() * resting.height() / 1000,
                 qPrintable(QStringLiteral("%1 pixels differ from the last frame").arg(differing)));
        QVERIFY2(opaque(resting) > 4 * opaque(first),
                 qPrintable(
                     QStringLiteral("%1 visible pixels at rest, %2 at start").arg(opaque(resting)).arg(opaque(first))));
    }
}

void TestResources::pictureHasTwiceAsLargeTwin_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("file");
    int rows = 0;
    for (const QString &qrc : kImageQrcFiles) {
        for (const QrcEntry &e : qrcEntries(kSourceDir + QLatin1Char('/') + qrc)) {
            QTest::newRow(qPrintable(e.path)) << e.path << e.file;
            ++rows;
        }
    }
    QVERIFY2(rows > 0, "no picture listed in the image resource files");
}

void TestResources::pictureHasTwiceAsLargeTwin()
{
    QFETCH(QString, path);
    QFETCH(QString, file);
    QVERIFY2(QFile::exists(file), qPrintable(file));
    const QSize size = imageSize(path);
    QVERIFY2(size.isValid(), qPrintable(path));
    if (path.endsWith(QStringLiteral("@2x"))) {
        const QString plain = path.chopped(3);
        QVERIFY2(QFile::exists(plain), qPrintable(plain + QStringLiteral(" is missing")));
        QCOMPARE(size, imageSize(plain) * 2);
    } else {
        const QString twin = path + QStringLiteral("@2x");
        QVERIFY2(QFile::exists(twin), qPrintable(twin + QStringLiteral(" is missing")));
        QCOMPARE(imageSize(twin), size * 2);
    }
}

void TestResources::overlayLeavesBaseVisible_data()
{
    QTest::addColumn<QString>("path");
    const QStringList list = overlays();
    QVERIFY2(!list.isEmpty(), "no overlay of the keypad picture found");
    for (const QString &p : list) {
        QTest::newRow(qPrintable(p)) << p;
        QTest::newRow(qPrintable(p + QStringLiteral("@2x"))) << p + QStringLiteral("@2x");
    }
}

void TestResources::overlayLeavesBaseVisible()
{
    QFETCH(QString, path);
    const QImage overlay = readImage(path);
    QVERIFY2(!overlay.isNull(), qPrintable(path));
    const QString basePath = path.endsWith(QStringLiteral("@2x")) ? kBase + QStringLiteral("@2x") : kBase;
    // both are stretched over the same rectangle, so they must agree
    QCOMPARE(overlay.size(), imageSize(basePath));
    int clear = 0;
    int solid = 0;
    for (int y = 0; y < overlay.height(); ++y) {
        for (int x = 0; x < overlay.width(); ++x) {
            const int a = qAlpha(overlay.pixel(x, y));
            clear += a == 0 ? 1 : 0;
            solid += a == 255 ? 1 : 0;
        }
    }
    const int all = overlay.width() * overlay.height();
    QVERIFY2(clear > all * 3 / 4, qPrintable(QStringLiteral("only %1 of %2 pixels transparent").arg(clear).arg(all)));
    QVERIFY2(solid > all / 2000, "the overlay shows nothing");
}

void TestResources::overlaysAreDistinct()
{
    const QStringList list = overlays();
    QVERIFY(list.size() > 1);
    QHash<QString, QImage> images;
    for (const QString &p : list)
        images.insert(p, readImage(p));
    for (int i = 0; i < list.size(); ++i) {
        for (int j = i + 1; j < list.size(); ++j)
            QVERIFY2(images[list[i]] != images[list[j]], qPrintable(list[i] + QStringLiteral(" == ") + list[j]));
    }
}

void TestResources::baseDrawnTwiceLooksTheSame_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("1x") << kBase;
    QTest::newRow("2x") << kBase + QStringLiteral("@2x");
}

void TestResources::baseDrawnTwiceLooksTheSame()
{
    // With nothing lit the keypad label draws the base and then the base
    // again as its overlay; that must look like the base under any other
    // overlay, so the base has no half-transparent areas (such as a soft
    // shadow) beyond its anti-aliased edges.
    QFETCH(QString, path);
    const QImage base = readImage(path);
    QVERIFY2(!base.isNull(), qPrintable(path));
    QImage once(base.size(), QImage::Format_ARGB32);
    once.fill(QColor(0xf8, 0xf8, 0xf8));
    QImage twice = once;
    {
        QPainter p(&once);
        p.drawImage(0, 0, base);
    }
    {
        QPainter p(&twice);
        p.drawImage(0, 0, base);
        p.drawImage(0, 0, base);
    }
    int changed = 0;
    for (int y = 0; y < base.height(); ++y) {
        for (int x = 0; x < base.width(); ++x) {
            const QRgb a = once.pixel(x, y);
            const QRgb b = twice.pixel(x, y);
            if (std::max(
                    {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))}) > 8)
                ++changed;
        }
    }
    QVERIFY2(changed < base.width() * base.height() / 200,
             qPrintable(QStringLiteral("%1 pixels look different").arg(changed)));
}

void TestResources::highlightSitsOnItsButton_data()
{
    // Where the lit part lies seen from the rocker's centre: the keys and
    // the rocker's directions at their sides, the press in the middle.
    QTest::addColumn<QString>("path");
    QTest::addColumn<double>("angle"); // screen degrees; < 0: in the middle
    const struct
    {
        const char *name;
        double angle;
    } rows[] = {
        {"img-l", 180},         {"img-l-lpress", 180},   {"img-r", 0},
        {"img-r-lpress", 0},    {"img-b", 90},           {"img-b-lpress", 90},
        {"img-t", 270},         {"img-rocker", -1},      {"img-rockerup", 270},
        {"img-rockerdown", 90}, {"img-rockerleft", 180}, {"img-rockerright", 0},
    };
    for (const auto &row : rows) {
        const QString path = QStringLiteral(":/img/") + QLatin1String(row.name);
        QTest::newRow(row.name) << path << row.angle;
        QTest::newRow(qPrintable(QLatin1String(row.name) + QStringLiteral("@2x")))
            << path + QStringLiteral("@2x") << row.angle;
    }
}

void TestResources::highlightSitsOnItsButton()
{
    QFETCH(QString, path);
    QFETCH(double, angle);
    const QString suffix = path.endsWith(QStringLiteral("@2x")) ? QStringLiteral("@2x") : QString();
    const QImage rocker = readImage(QStringLiteral(":/img/img-rocker") + suffix);
    const QImage image = readImage(path);
    QVERIFY(!rocker.isNull());
    QVERIFY2(!image.isNull(), qPrintable(path));
    const double scale = suffix.isEmpty() ? 1.0 : 2.0;
    const QPointF centre = centroid(accentMask(rocker), rocker.width());
    const QVector<bool> mask = accentMask(image);
    QVERIFY2(count(mask) > 40 * scale * scale, "hardly any accent colour");
    const QPointF offset = centroid(mask, image.width()) - centre;
    const double distance = std::hypot(offset.x(), offset.y()) / scale;
    if (angle < 0) {
        QVERIFY2(distance < 3, qPrintable(QStringLiteral("%1 px off the rocker's centre").arg(distance)));
        return;
    }
    QVERIFY2(distance > 8, qPrintable(QStringLiteral("only %1 px off the rocker's centre").arg(distance)));
    const double seen = screenAngle(offset);
    QVERIFY2(angleBetween(seen, angle) < 40, qPrintable(QStringLiteral("lit at %1 degrees").arg(seen)));
}

void TestResources::combinedHighlightHoldsBothParts_data()
{
    // (picture, parts it must light, more than the parts?)
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<bool>("addsMore");
    const auto row = [](const char *name, QStringList parts, bool more) {
        QTest::newRow(name) << QStringLiteral(":/img/") + QLatin1String(name) << parts << more;
    };
    row("img-t+l", {"img-t", "img-l"}, false);
    row("img-t+r", {"img-t", "img-r"}, false);
    row("img-t+b", {"img-t", "img-b"}, false);
    row("img-t+rocker", {"img-t", "img-rocker"}, false);
    row("img-t+rockerup", {"img-t", "img-rockerup"}, false);
    row("img-t+rockerdown", {"img-t", "img-rockerdown"}, false);
    row("img-t+rockerleft", {"img-t", "img-rockerleft"}, false);
    row("img-t+rockerright", {"img-t", "img-rockerright"}, false);
    // a long press shows the press and a mark of holding on top of it
    row("img-l-lpress", {"img-l"}, true);
    row("img-r-lpress", {"img-r"}, true);
    row("img-b-lpress", {"img-b"}, true);
    row("img-rocker-lpress", {"img-rocker"}, true);
}

void TestResources::combinedHighlightHoldsBothParts()
{
    QFETCH(QString, path);
    QFETCH(QStringList, parts);
    QFETCH(bool, addsMore);
    const QImage image = readImage(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    const QVector<bool> mask = accentMask(image);
    int partPixels = 0;
    for (const QString &part : parts) {
        const QImage partImage = readImage(QStringLiteral(":/img/") + part);
        QVERIFY2(!partImage.isNull(), qPrintable(part));
        const QVector<bool> partMask = accentMask(partImage);
        partPixels += count(partMask);
        const double covered = coverage(mask, partMask);
        QVERIFY2(covered > 0.9, qPrintable(QStringLiteral("%1 of %2 covered").arg(covered).arg(part)));
    }
    if (addsMore) {
        QVERIFY2(count(mask) > partPixels * 23 / 20,
                 qPrintable(QStringLiteral("%1 accent pixels against %2").arg(count(mask)).arg(partPixels)));
    }
}

void TestResources::rowIconLightsItsPart_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<double>("angle");
    for (const QString &suffix : {QString(), QStringLiteral("@2x")}) {
        QTest::newRow(qPrintable("icon-l" + suffix)) << ":/img/icon-l" + suffix << 180.0;
        QTest::newRow(qPrintable("icon-r" + suffix)) << ":/img/icon-r" + suffix << 0.0;
        QTest::newRow(qPrintable("icon-b" + suffix)) << ":/img/icon-b" + suffix << 90.0;
        QTest::newRow(qPrintable("icon-t" + suffix)) << ":/img/icon-t" + suffix << 270.0;
    }
}

void TestResources::rowIconLightsItsPart()
{
    // Measured from the rocker lit in its own row icon.
    QFETCH(QString, path);
    QFETCH(double, angle);
    const QString suffix = path.endsWith(QStringLiteral("@2x")) ? QStringLiteral("@2x") : QString();
    const QImage rocker = readImage(QStringLiteral(":/img/icon-rocker") + suffix);
    const QImage image = readImage(path);
    QVERIFY(!rocker.isNull());
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), rocker.size());
    const QVector<bool> mask = accentMask(image);
    QVERIFY(count(mask) > 0);
    const QPointF offset = centroid(mask, image.width()) - centroid(accentMask(rocker), rocker.width());
    QVERIFY(std::hypot(offset.x(), offset.y()) > image.width() / 9.0);
    QVERIFY2(angleBetween(screenAngle(offset), angle) < 30,
             qPrintable(QStringLiteral("lit at %1 degrees").arg(screenAngle(offset))));
}

void TestResources::applicationIconsMatch_data()
{
    QTest::addColumn<int>("size");
    for (int n : {16, 24, 32, 48, 64, 128, 256})
        QTest::newRow(qPrintable(QStringLiteral("%1 px").arg(n))) << n;
}

void TestResources::applicationIconsMatch()
{
    // The icons installed for the desktop are the window's icon.
    QFETCH(int, size);
    const QString dir = kSourceDir + QStringLiteral("/packaging/icons");
    QVERIFY(QFile::exists(dir + QStringLiteral("/tavokit.svg")));
    const QString file = dir + QStringLiteral("/hicolor/%1x%1/apps/tavokit.png").arg(size);
    const QImage icon = readImage(file);
    QVERIFY2(!icon.isNull(), qPrintable(file));
    QCOMPARE(icon.size(), QSize(size, size));
    const QImage window = readImage(QStringLiteral(":/img/exe_ico@2x"));
    QVERIFY(!window.isNull());
    // premultiplied, so that the colour of transparent pixels does not count
    const QImage a = window.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                         .scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage b = icon.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                         .scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int worst = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qAlpha(p) - qAlpha(q)), std::abs(qRed(p) - qRed(q)),
                              std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    }
    QVERIFY2(worst < 60, qPrintable(QStringLiteral("differs by %1 in a pixel").arg(worst)));
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
