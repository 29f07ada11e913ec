// Filtering the coordinate-system gallery by typed words, over a catalogue of every projected
// and geographic system of the projection library's database (several thousand rows, written as
// an installation's coordsys.db). Baseline: a QSortFilterProxyModel with a fixed-string filter on
// all columns over a table model of the same rows, shown in a table view, in the same run.
#include "geometry/coordsys/qzorcoordsysgallery.h"
#include "geometry/coordsys/qzorcoordsysutils.h"
#include "models/qzortablemodel.h"
#include "qzorbench.h"
#include "widgets/controls/qzorlineedit.h"

#include <uiparammodel/projcoordsystablemodel.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The words a user types, letter by letter, and clears again.
const QStringList &typing()
{
    static const QStringList steps = [] {
        QStringList list;
        for (const QString &word :
             {QStringLiteral("utm zone 33"), QStringLiteral("lambert"), QStringLiteral("gauss")}) {
            for (int length = 1; length <= word.size(); ++length)
                list << word.left(length);
            list << QString();
        }
        return list;
    }();
    return steps;
}

QStringList records()
{
    QStringList lines;
    for (const auto &row : ui::param::model::ProjCoordsysTableModel::rows())
        lines << QStringList{row.code, row.name, row.kind, QString(), QString(), QString(), row.area}.join('|');
    return lines;
}

QTemporaryDir &installation()
{
    static QTemporaryDir dir;
    return dir;
}

void writeInstallation()
{
    QDir folder(installation().path());
    for (const char *name : {"datums.zor", "ellipsoids.zor"})
        QFile::copy(QStringLiteral(":/zor/coordsys/") + QLatin1String(name), folder.filePath(QLatin1String(name)));
    QFile db(folder.filePath(QStringLiteral("coordsys.db")));
    db.open(QIODevice::WriteOnly);
    db.write(records().join('\n').toUtf8());
    qputenv("ZOR_COORDSYS_DIR", QFile::encodeName(folder.path()));
}

void BM_QtFixedStringProxy(benchmark::State &state)
{
    QStringList headers;
    for (int column = 0; column < QZORCoordSysUtils::ColumnCount; ++column)
        headers << QString::number(column);
    QZORTableModel table(records(), headers, QStringLiteral("|"));
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&table);
    proxy.setFilterKeyColumn(-1);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy.sort(0);
    QTableView view;
    view.setModel(&proxy);
    for (auto _ : state)
        for (const QString &text : typing())
            proxy.setFilterFixedString(text);
    state.counters["rows"] = table.rowCount();
}
BENCHMARK(BM_QtFixedStringProxy)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GalleryFilter(benchmark::State &state)
{
    QZORCoordSysGallery gallery;
    auto *edit = gallery.findChild<QZORLineEdit *>();
    for (auto _ : state) {
        for (const QString &text : typing()) {
            edit->setText(text);
            QMetaObject::invokeMethod(&gallery, "updateFilter");
        }
    }
    state.counters["rows"] = QZORCoordSysUtils::instance()->getCoordSysModel()->rowCount();
    qzorbench::compareWith(state, "BM_QtFixedStringProxy", "real_time", qzorbench::Target::AtMost, 1.0);
}
BENCHMARK(BM_GalleryFilter)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The gallery keeps its column widths in the user's settings: not the real user's.
    QTemporaryDir home;
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(name, QFile::encodeName(home.path()));
    writeInstallation();
    QApplication app(argc, argv);
    return qzorbench::runBenchmarks(argc, argv);
}
