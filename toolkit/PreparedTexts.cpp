#include "PreparedTexts.h"

#include "Canvas.h"
#include "Image.h"
#include "Language.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRawFont>
#include <QtEndian>

#include <algorithm>
#include <utility>

namespace {
// The first field of an index, which a change of its layout changes.
const auto IndexFormat = QStringLiteral("saeatama-dojo prepared texts 1");

struct Stored {
    PreparedText text;
    QString group;
    QRect place; // of the picture, in its group's picture of its scale; null for none
    bool cut = false;
};

QString storeKey(const QString& key, int scale) { return key + u'@' + QString::number(scale); }

QString gameLanguageName() { return gameLanguage() == Language::English ? QStringLiteral("en") : QStringLiteral("ja"); }

// The device pixel ratio that decides how glyphs are hinted (not at all where
// the desktop scales); texts are prepared for ratios 1 and 2 only.
int desktopRatio()
{
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1;
    return ratio == 1 ? 1 : ratio == 2 ? 2 : 0;
}

// Round and slanting strokes, in which hinting, smoothing, their gamma and the
// face all show: a Latin letter, and in Japanese a kana too (in English that
// would bring in a font engine for a script no text of it has).
QList<int> checkGlyphs(const QFont& font, int scale)
{
    const QString glyphs = gameLanguage() == Language::English ? QStringLiteral("ag") : QStringLiteral("aあ");
    Canvas canvas;
    canvas.setScale(scale);
    canvas.Font = font;
    canvas.setSize(canvas.textWidth(glyphs), canvas.textHeight(glyphs));
    canvas.Brush.Color = Qt::black;
    canvas.fillRect(QRect(0, 0, canvas.width(), canvas.height()));
    canvas.fontColor = Qt::white;
    canvas.textOut(0, 0, glyphs);
    // Kept as a digest of their pixels, so that no picture is read to check them.
    const QImage& picture = canvas.picture();
    const QByteArray digest = QCryptographicHash::hash(
        QByteArrayView(picture.constBits(), picture.sizeInBytes()), QCryptographicHash::Sha1);
    QList<int> figures{picture.width(), picture.height()};
    for (qsizetype i = 0; i + 4 <= digest.size(); i += 4)
        figures.append(qFromBigEndian<qint32>(digest.constData() + i));
    return figures;
}

QString glyphsKey(const QFont& font) { return QStringLiteral("glyphs|") + faceKey(font); }

int firstPixels = 0; // the size the glyphs are checked at before the texts are confirmed; 0 for their own

QFont atPixels(const QFont& font, int pixels)
{
    QFont sized = font;
    sized.setPixelSize(pixels);
    return sized;
}

QString firstGlyphsKey(const QFont& font)
{
    return QStringLiteral("glyphs at %1 px|").arg(firstPixels) + faceKey(font);
}

QByteArray faceHeader(const QFont& font) { return QRawFont::fromFont(font).fontTable("head"); }

class Store {
public:
    Store()
    {
        const int ratio = desktopRatio();
        if (ratio == 0)
            return;
        language_ = gameLanguageName();
        ratio_ = ratio;
        QFile file(QStringLiteral(":/texts/%1").arg(preparedIndexName(language_, ratio)));
        if (!file.open(QIODevice::ReadOnly))
            return;
        QDataStream in(&file);
        QString format, qt;
        qint32 count = 0;
        in >> format >> qt >> count;
        // Another Qt may lay out and draw text otherwise.
        if (format != IndexFormat || qt != QString::fromLatin1(qVersion()))
            return;
        for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
            QString key;
            qint32 scale = 0;
            Stored stored;
            in >> key >> scale >> stored.group >> stored.text.figures >> stored.place >> stored.text.at;
            stored.cut = stored.place.isNull();
            if (!stored.cut)
                ++uncut_[storeKey(stored.group, scale)];
            texts_.insert(storeKey(key, scale), stored);
        }
        if (in.status() != QDataStream::Ok)
            texts_.clear();
    }

    const PreparedText* find(const QString& key, int scale)
    {
        const auto found = texts_.find(storeKey(key, scale));
        if (found == texts_.end())
            return nullptr;
        Stored& stored = *found;
        if (!stored.cut) {
            stored.cut = true;
            const QString group = storeKey(stored.group, scale);
            stored.text.picture = picture(group).copy(stored.place);
            stored.text.picture.setDevicePixelRatio(scale);
            // A group's picture is kept while texts of it may still be asked for.
            if (--uncut_[group] == 0)
                pictures_.remove(group);
        }
        return &stored.text;
    }

    bool drawsAsPrepared(const QFont& font, int scale)
    {
        const QString key = storeKey(glyphsKey(font), scale);
        const auto known = checked_.constFind(key);
        if (known != checked_.constEnd())
            return *known;
        bool same = false;
        if (firstPixels > 0 && !confirmed_) {
            const PreparedText* prepared = find(firstGlyphsKey(font), scale);
            same = prepared && prepared->figures == checkGlyphs(atPixels(font, firstPixels), scale);
            if (same)
                unconfirmed_.append({font, scale});
        } else {
            same = drawnAsPrepared(font, scale);
        }
        checked_.insert(key, same);
        return same;
    }

    bool confirm()
    {
        confirmed_ = true;
        for (const auto& [font, scale] : std::exchange(unconfirmed_, {}))
            withdrawn_ = withdrawn_ || !drawnAsPrepared(font, scale);
        return !withdrawn_;
    }

    bool withdrawn() const { return withdrawn_; }

    void forgetChecks()
    {
        checked_.clear();
        unconfirmed_.clear();
        confirmed_ = withdrawn_ = false;
    }

private:
    // At its own size, in the face its key names.
    bool drawnAsPrepared(const QFont& font, int scale)
    {
        const PreparedText* prepared = find(glyphsKey(font), scale);
        return prepared && prepared->figures == checkGlyphs(font, scale)
            && (firstPixels == 0 || faceHeader(font) == faceHeader(atPixels(font, firstPixels)));
    }

    // The picture of a group at a scale, by storeKey(group, scale).
    const QImage& picture(const QString& group)
    {
        QImage& picture = pictures_[group];
        if (picture.isNull()) {
            const qsizetype at = group.lastIndexOf(u'@');
            picture = loadPicture(
                QStringLiteral(":/texts/%1.runs")
                    .arg(preparedPictureName(language_, ratio_, group.left(at), group.mid(at + 1).toInt())));
        }
        return picture;
    }

    QString language_;
    int ratio_ = 0;
    QHash<QString, Stored> texts_;
    QHash<QString, QImage> pictures_; // by group and scale
    QHash<QString, int> uncut_;       // the texts of each that have not been taken from it
    QHash<QString, bool> checked_;
    QList<std::pair<QFont, int>> unconfirmed_; // checked at the first size only
    bool confirmed_ = false;
    bool withdrawn_ = false;
};

Store& store()
{
    static Store store;
    return store;
}

bool used = true;
} // namespace

QString faceKey(const QFont& font)
{
    static QHash<QString, QString> known;
    QString& key = known[font.key()];
    if (key.isEmpty()) {
        QFont described = font;
        described.setFamilies({});
        described.setFamily(QStringLiteral("face"));
        // The header as the size checked first has it, so that no other size's engine is opened for it.
        key = described.toString() + u'|'
            + QString::fromLatin1(faceHeader(firstPixels > 0 ? atPixels(font, firstPixels) : font).toHex());
    }
    return key;
}

const PreparedText* preparedText(const QString& key, int scale, std::initializer_list<QFont> fonts)
{
    if (!used || scale < 1 || store().withdrawn())
        return nullptr;
    const PreparedText* prepared = store().find(key, scale);
    if (!prepared)
        return nullptr;
    for (const QFont& font : fonts)
        if (!store().drawsAsPrepared(font, scale))
            return nullptr;
    return prepared;
}

void checkPreparedTextsFirstAt(int pixels) { firstPixels = pixels; }

bool confirmPreparedTexts() { return store().confirm(); }

void usePreparedTexts(bool use) { used = use; }

void checkPreparedTextsAnew() { store().forgetChecks(); }

QString preparedIndexName(const QString& language, int ratio)
{
    return QStringLiteral("texts-%1-%2x.idx").arg(language).arg(ratio);
}

QString preparedPictureName(const QString& language, int ratio, const QString& group, int scale)
{
    return QStringLiteral("texts-%1-%2x-%3").arg(language).arg(ratio).arg(group)
        + (scale > 1 ? QStringLiteral("@%1x").arg(scale) : QString());
}

void PreparedTextsWriter::add(
    const QString& group, const QString& key, int scale, const QList<int>& figures, const QImage& picture, QPoint at)
{
    Q_ASSERT(groups_.contains(group));
    // Each text once, in the first group it is given for.
    for (const QList<Text>& texts : texts_)
        for (const Text& text : texts)
            if (text.key == key && text.scale == scale)
                return;
    texts_[group].append(
        {key, scale, figures, picture.isNull() ? picture : picture.convertToFormat(QImage::Format_RGB32), at});
}

void PreparedTextsWriter::addFace(const QFont& font, int scale)
{
    add(groups_.first(), glyphsKey(font), scale, checkGlyphs(font, scale));
    if (firstPixels > 0)
        add(groups_.first(), firstGlyphsKey(font), scale, checkGlyphs(atPixels(font, firstPixels), scale));
}

namespace {
// The texts of `group` at `scale` one under the other, and where each stands;
// those without a picture at a null place.
std::pair<QImage, QList<QRect>> stacked(const QList<PreparedTextsWriter::Text>& texts, int scale)
{
    QSize size(1, 1);
    for (const auto& text : texts)
        if (text.scale == scale)
            size = QSize(std::max(size.width(), text.picture.width()), size.height() + text.picture.height());
    QImage all(size, QImage::Format_RGB32);
    all.fill(Qt::black);
    QList<QRect> places;
    int top = 0;
    for (const auto& text : texts) {
        if (text.scale != scale)
            continue;
        QRect place;
        if (!text.picture.isNull()) {
            place = QRect(QPoint(0, top), text.picture.size());
            for (int y = 0; y < place.height(); ++y)
                std::copy_n(reinterpret_cast<const QRgb*>(text.picture.constScanLine(y)), place.width(),
                    reinterpret_cast<QRgb*>(all.scanLine(top + y)));
            top += place.height();
        }
        places.append(place);
    }
    return {all, places};
}
} // namespace

bool PreparedTextsWriter::writeIndex(const QString& folder) const
{
    const int ratio = desktopRatio();
    if (ratio == 0)
        return false;
    QFile file(QDir(folder).filePath(preparedIndexName(gameLanguageName(), ratio)));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QDataStream out(&file);
    qint32 count = 0;
    for (const QList<Text>& texts : texts_)
        count += qint32(std::count_if(
            texts.begin(), texts.end(), [ratio](const Text& text) { return text.scale >= ratio && text.scale <= 2; }));
    out << IndexFormat << QString::fromLatin1(qVersion()) << count;
    for (const QString& group : groups_)
        for (int scale = ratio; scale <= 2; ++scale) {
            const QList<Text> texts = texts_.value(group);
            const QList<QRect> places = stacked(texts, scale).second;
            qsizetype i = 0;
            for (const Text& text : texts)
                if (text.scale == scale)
                    out << text.key << qint32(scale) << group << text.figures << places.at(i++) << text.at;
        }
    return out.status() == QDataStream::Ok;
}

QList<std::pair<QString, QImage>> PreparedTextsWriter::pictures() const
{
    // Every scale a desktop of this ratio draws at has a picture of each group, empty or not.
    const int ratio = desktopRatio();
    QList<std::pair<QString, QImage>> all;
    for (const QString& group : groups_)
        for (int scale = std::max(ratio, 1); scale <= 2; ++scale)
            all.append({preparedPictureName(gameLanguageName(), ratio, group, scale),
                stacked(texts_.value(group), scale).first});
    return all;
}
