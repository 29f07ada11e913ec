/*
 * Turns a seed text into a palette colour and remembers the answer. The constructor fills the
 * palette from the built-in table and refills it at each theme change. A request looks in the
 * cache first; otherwise it draws three candidates and keeps the one farthest from the previous
 * colour. The seed has to be set before the request, and the previous colour too if it is to
 * count. A theme change leaves the cache alone, so a seed already answered keeps its colour.
 */
#include "widgets/styles/qzorrandomcolorgenerator.h"

#include "widgets/styles/qzorcommonproxystyle.h"

#include <qzorres/qzorthemesettings.h>

#include <QRandomGenerator>

namespace {
const QString kGroup = QStringLiteral("RandomColorPalette");

// The order decides the picks; the four repeated colours stay.
const QRgb kPalette[] = {
    0x0000ff, 0x8000ff, 0x789000, 0x9090a0, 0xffd0c0, 0x55ffff, 0x900000, 0xffe0c0, 0x550055, 0xffaa00, 0xa04040,
    0x55aa00, 0x005555, 0xb05000, 0xaa5555, 0xd5d5d5, 0xff00a0, 0xff9000, 0xffff00, 0xaa0000, 0x00aa00, 0xc0ff00,
    0xe0d0ff, 0xaaffff, 0xa05030, 0x555555, 0xaa0055, 0xff8070, 0xa00070, 0xffff55, 0xff9080, 0x2b5500, 0x6050d0,
    0xa0ffe0, 0xc04000, 0xffffd0, 0xaa00aa, 0xffaa55, 0x8055ff, 0xb07040, 0xff0055, 0x00b070, 0x5555ff, 0x00aaaa,
    0xb04000, 0xffaaaa, 0x805500, 0x2b0055, 0xffffaa, 0xff0000, 0x00ff00, 0x000055, 0x55aaff, 0x00b0a0, 0x904000,
    0x808080, 0xff55aa, 0xff5000, 0x555500, 0xffb070, 0xff00aa, 0xaaffff, 0xaaaaff, 0x00ffaa, 0xb06000, 0xff00ff,
    0xff7050, 0x600070, 0xffb000, 0xc00050, 0xaaff55, 0xaaaaff, 0x00ffff, 0xb06040, 0xffc0c0, 0xd0d0e0, 0xaa7100,
    0x5500aa, 0xffaa00, 0xff5555, 0xaaffaa, 0x0000aa, 0xaa00ff, 0x804000, 0xff9060, 0xaaaaaa, 0xffaaff, 0xff7000,
    0xaaaa00, 0x550000, 0x005500, 0xd0ffa0, 0x000080, 0x008070, 0x906000, 0x404040, 0xff55ff, 0xe06000, 0xd5aaff,
    0xaaff00, 0xffaaaa};

// An invalid colour counts as black.
int distance(const QColor &a, const QColor &b)
{
    const auto channel = [](const QColor &c, int which) {
        if (!c.isValid())
            return 0;
        return which == 0 ? c.red() : which == 1 ? c.green() : c.blue();
    };
    // The squared distance is enough for comparing: 0x0000ff against 0x8000ff gives 128 * 128 =
    // 16384. The largest sum, 3 * 255 * 255, fits an int easily.
    int sum = 0;
    for (int which = 0; which < 3; ++which) {
        const int d = channel(a, which) - channel(b, which);
        sum += d * d;
    }
    return sum;
}
} // namespace

QZORRandomColorGenerator &QZORRandomColorGenerator::instance()
{
    static QZORRandomColorGenerator generator;
    return generator;
}

QZORRandomColorGenerator::QZORRandomColorGenerator()
{
    initColorPalette();
    connect(QZORThemeSettings::instance(), &QZORThemeSettings::themeChanged, this,
            &QZORRandomColorGenerator::initColorPalette);
}

void QZORRandomColorGenerator::initColorPalette()
{
    palette_.clear();
    for (QRgb rgb : kPalette)
        palette_ << QColor(rgb);
    const QZORThemeSettings *theme = QZORThemeSettings::instance();
    const QStringList keys = theme->getSubKeys(kGroup);
    for (QColor &colour : palette_) {
        // name() gives "#0000ff" in lower case and the key has no "#". The lookup is
        // case-sensitive, so a key "0000FF" would not match.
        const QString name = colour.name().mid(1);
        if (!keys.contains(name))
            continue;
        const QZORColour tuned = theme->themeValue(kGroup + QLatin1Char('/') + name);
        if (!toQColor(tuned).isValid())
            continue;
        // The components as given, whatever colour model the theme wrote them in.
        colour.setRgb(qBound(0, tuned.comp1, 255), qBound(0, tuned.comp2, 255), qBound(0, tuned.comp3, 255),
                      colour.alpha());
    }
}

QColor QZORRandomColorGenerator::generateRandomColor()
{
    const auto cached = cache_.constFind(seed_);
    if (cached != cache_.constEnd())
        return cached.value();
    // The hash gets a fixed seed of 0, so the three draws depend on the text alone.
    QRandomGenerator random(qHash(seed_, 0));
    const int n = palette_.size();
    QColor candidates[3];
    int distances[3];
    for (int i = 0; i < 3; ++i) {
        const quint32 r = random.bounded(32768u);
        // Scales 0..32767 onto 0..n-1 with rounding: with 101 colours, 0 gives index 0, 16384
        // gives 50 and 32767 gives 100, so the index stays in range.
        candidates[i] = palette_.at(int(r * (n - 1) / 32767.0 + 0.5));
        distances[i] = distance(candidates[i], previous_);
    }
    // Ties go to the later candidate, since the comparisons are strict: distances 5, 5, 3 pick the
    // second and 5, 3, 5 the third.
    int winner = 2;
    if (distances[0] > distances[1] && distances[0] > distances[2])
        winner = 0;
    else if (distances[1] > distances[2])
        winner = 1;
    // From here on the previous colour no longer matters for this seed.
    cache_.insert(seed_, candidates[winner]);
    return candidates[winner];
}
