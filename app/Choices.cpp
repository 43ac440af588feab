#include "Choices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {
// Far more than the four lines the game writes; a larger file is not one of ours.
constexpr qint64 LargestFile = 4096;

// How QSettings writes a serialised Qt value of any type; the game writes
// only numbers and truth values, so a file holding one is not one of ours.
constexpr auto PackedValue = "@Variant(";

// What a file the game could have written holds: a plain, small, readable one
// with no packed values; nothing otherwise.
std::optional<QByteArray> gameText(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > LargestFile)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray text = file.read(LargestFile + 1);
    if (text.size() > LargestFile || text.contains(PackedValue))
        return std::nullopt;
    return text;
}

// The file's top-level values as QSettings reads them from the lines it
// writes: "key=value" before any section or under [General], both sides
// trimmed, a value cut at a comment (;) and taken out of double quotes. Read
// here rather than through QSettings, which keeps a file it has read and reads
// it again only when its size or time of change differ: a file of the same
// size renamed over it within one tick of the kernel's clock went unseen.
QHash<QByteArray, QByteArray> topLevelValues(const QByteArray& text)
{
    QHash<QByteArray, QByteArray> values;
    bool topLevel = true;
    for (const QByteArray& line : text.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('[')) {
            topLevel = trimmed.compare("[General]", Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = trimmed.indexOf('=');
        if (!topLevel || equals <= 0)
            continue;
        QByteArray value = trimmed.mid(equals + 1);
        if (const qsizetype comment = value.indexOf(';'); comment >= 0)
            value.truncate(comment);
        value = value.trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        values.insert(trimmed.left(equals).trimmed(), value);
    }
    return values;
}

// The whole number a value spells out, or `otherwise` when it is none of `allowed`.
template<std::size_t N>
int oneOf(const QByteArray& value, const std::array<int, N>& allowed, int otherwise)
{
    bool number = false;
    const int v = value.toInt(&number);
    return number && std::find(allowed.begin(), allowed.end(), v) != allowed.end() ? v : otherwise;
}
} // namespace

QString ChoicesFile::standardPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/saeatama-dojo.conf");
}

Choices ChoicesFile::read() const
{
    Choices choices;
    const std::optional<QByteArray> text = path_.isEmpty() ? std::nullopt : gameText(path_);
    if (!text)
        return choices;
    const QHash<QByteArray, QByteArray> values = topLevelValues(*text);
    choices.area = TrainArea(oneOf(values.value("area"), std::array{1, 2}, int(choices.area)));
    choices.level = oneOf(values.value("level"), std::array{1, 2, 3}, choices.level);
    choices.size = oneOf(values.value("size"), WindowSizes, choices.size);
    choices.fullScreen = values.value("fullScreen") == "true";
    return choices;
}

bool ChoicesFile::write(const Choices& choices) const
{
    if (path_.isEmpty())
        return false;
    const QFileInfo info(path_);
    // A folder in the file's place is not ours to remove; a read-only file is the player's say.
    if (info.isDir() || (info.isFile() && !info.isSymLink() && !info.isWritable()))
        return false;
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    // Written beside and renamed over: whatever stands in the file's place (a
    // damaged file, a pipe, a link) is replaced whole, never read or followed.
    QTemporaryFile fresh(path_ + QStringLiteral(".XXXXXX"));
    if (!fresh.open())
        return false;
    fresh.close();
    {
        QSettings settings(fresh.fileName(), QSettings::IniFormat);
        settings.setValue("area", int(choices.area));
        settings.setValue("level", choices.level);
        settings.setValue("size", choices.size);
        settings.setValue("fullScreen", choices.fullScreen);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return false;
    }
    if (std::rename(QFile::encodeName(fresh.fileName()).constData(), QFile::encodeName(path_).constData()) != 0)
        return false;
    fresh.setAutoRemove(false);
    return true;
}
