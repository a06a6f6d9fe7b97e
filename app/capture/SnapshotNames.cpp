#include "app/capture/SnapshotNames.h"

#include <QLocale>
#include <QStringView>
#include <QTimeZone>

namespace SaverSnapshot {

namespace {

bool isSeparator(char32_t c) {
    if (c == U'/' || c == U':' || c == U'\\' || c == 0) return true;
    const QChar::Category category = QChar::category(c);
    return category == QChar::Other_Control || category == QChar::Other_Format;
}

bool isBlank(char32_t c) { return c == U' ' || c == U'\t'; }

}  // namespace

QString safeName(const QString& effect) {
    std::u32string kept;
    for (char32_t c : effect.toStdU32String()) kept.push_back(isSeparator(c) ? U'-' : c);
    std::size_t begin = 0, end = kept.size();
    while (begin < end && isBlank(kept[begin])) ++begin;
    while (end > begin && isBlank(kept[end - 1])) --end;
    std::u32string trimmed = kept.substr(begin, end - begin);
    int bytes = 0;
    std::size_t fits = 0;
    for (; fits < trimmed.size(); ++fits) {
        const char32_t c = trimmed[fits];
        const int size = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        if (bytes + size > kMaxSafeNameBytes) break;
        bytes += size;
    }
    trimmed.resize(fits);
    while (!trimmed.empty() && isBlank(trimmed.back())) trimmed.pop_back();
    return trimmed.empty() ? QStringLiteral("Screen Saver") : QString::fromStdU32String(trimmed);
}

QString fileName(const QString& effect, const QDateTime& date, std::optional<int> display) {
    const QString time = QLocale::c().toString(date.toLocalTime(), QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    QString name = QStringLiteral("Lumora ") + safeName(effect) + QLatin1Char(' ') + time;
    if (display) name += QStringLiteral(" - Display ") + QString::number(*display);
    return name + QStringLiteral(".png");
}

QString stlFileName(const QDateTime& date, std::optional<int> display) {
    return fileName(QStringLiteral("Pottery"), date, display).replace(QStringLiteral(".png"), QStringLiteral(".stl"));
}

QString candidateName(const QString& name, int n) {
    if (n <= 1) return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0) return name + QLatin1Char(' ') + QString::number(n);
    return name.left(dot) + QLatin1Char(' ') + QString::number(n) + name.mid(dot);
}

}  // namespace SaverSnapshot
