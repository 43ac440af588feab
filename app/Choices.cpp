#include "Choices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>

namespace {
// Far more than the four lines the game writes; a larger file is not one of ours.
constexpr qint64 LargestFile = 4096;

// QSettings would unpack a serialised Qt value of any type from such a line;
// the game writes only numbers and truth values.
constexpr auto PackedValue = "@Variant(";

// A file the game could have written: a plain, small one, readable, with no packed values.
bool readable(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > LargestFile)
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && !file.read(LargestFile + 1).contains(PackedValue);
}

// The whole number a value spells out, or `otherwise` when it is none of `allowed`.
template<std::size_t N>
int oneOf(const QVariant& value, const std::array<int, N>& allowed, int otherwise)
{
    bool number = false;
    const int v = value.toString().toInt(&number);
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
    if (path_.isEmpty() || !readable(path_))
        return choices;
    const QSettings settings(path_, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return choices;
    choices.area = TrainArea(oneOf(settings.value("area"), std::array{1, 2}, int(choices.area)));
    choices.level = oneOf(settings.value("level"), std::array{1, 2, 3}, choices.level);
    choices.size = oneOf(settings.value("size"), WindowSizes, choices.size);
    choices.fullScreen = settings.value("fullScreen").toString() == u"true";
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
