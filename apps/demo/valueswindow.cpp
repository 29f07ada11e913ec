// A value picker over the sample feature caches: the distinct values of a typed expression,
// read from the caches in the background, checkable, decorated fresh or stale after the cache
// that gave them, and sorted once every cache has been read.
#include "demowindows.h"

#include "models/qzorcacheddatamodel.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

typedef QZORCachedDataModel::FeatureCache Cache;

// The sample caches, every other one marked stale so that both decorations show.
std::vector<Cache> sampleCaches(const QString &root)
{
    QStringList files;
    QDirIterator it(root, {QStringLiteral("*.pvq")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    std::vector<Cache> caches;
    for (int i = 0; i < files.size(); ++i)
        caches.push_back({i % 2 == 0 ? Cache::Fresh : Cache::Stale, QFileInfo(files.at(i)).fileName(), files.at(i)});
    return caches;
}

class ValuesWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ValuesWindow(bool dark)
        : caches_(sampleCaches(QStringLiteral(QZOR_SAMPLE_CACHES)))
        , expression_(new QLineEdit(QStringLiteral("@Value(kind_name)"), this))
        , list_(new QListView(this))
        , status_(new QLabel(this))
    {
        applyDemoTheme(dark);
        setWindowTitle(tr("Values"));
        setProperty("ready", false);
        expression_->setObjectName(QStringLiteral("qleExpression"));
        auto *read = new QPushButton(tr("Read values"), this);
        connect(read, &QPushButton::clicked, this, &ValuesWindow::readValues);
        connect(expression_, &QLineEdit::returnPressed, this, &ValuesWindow::readValues);
        auto *entry = new QHBoxLayout;
        entry->addWidget(expression_, 1);
        entry->addWidget(read);
        auto *layout = new QVBoxLayout(this);
        layout->addLayout(entry);
        layout->addWidget(list_, 1);
        layout->addWidget(status_);
        resize(420, 520);
        readValues();
    }

private:
    void readValues()
    {
        // The old model aborts its own commands as it goes; the view lets go of its proxy with it.
        delete model_;
        model_ = new QZORCachedDataModel(caches_, expression_->text(), true, this);
        auto *sorted = new QZORSortedCachedDataProxyModel(*model_);
        list_->setModel(sorted);
        if (model_->isDone()) {
            status_->setText(tr("No readable feature cache under '%1'.").arg(QStringLiteral(QZOR_SAMPLE_CACHES)));
            setProperty("ready", true);
            return;
        }
        status_->setText(tr("Reading %n cache(s)\u2026", nullptr, int(caches_.size())));
        connect(sorted, &QZORSortedCachedDataProxyModel::loadingComplete, this, [this, sorted] {
            status_->setText(tr("%n distinct value(s)", nullptr, sorted->rowCount()));
            setProperty("ready", true);
        });
    }

    std::vector<Cache> caches_;
    QLineEdit *expression_;
    QListView *list_;
    QLabel *status_;
    QZORCachedDataModel *model_ = nullptr;
};

} // namespace

QZOR_DEMO_WINDOW("values-light", QObject::tr("Values (light)"), [] { return new ValuesWindow(false); });
QZOR_DEMO_WINDOW("values-dark", QObject::tr("Values (dark)"), [] { return new ValuesWindow(true); });

#include "valueswindow.moc"
