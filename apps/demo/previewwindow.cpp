// The column-aligned preview over a fixed-width text file: the ruler in the header sets, moves
// and removes the column splits (a release on the ruler adds one, a drag moves it, a click on
// it removes it), the first line names the columns.
#include "demowindows.h"

#include "models/qzorcatmodel.h"
#include "widgets/itemviews/qzorcattableview.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

// Road segments as a survey tool writes them: columns by position, no separators.
const char kSample[] = "ID    NAME                 CLASS     LANES  LENGTH_M\n"
                       "0001  Harbour Road         primary   4      1830.5\n"
                       "0002  Mill Lane            minor     2       412.0\n"
                       "0003  Quarry Track         track     1      2904.8\n"
                       "0004  North Ring           trunk     6      5120.2\n"
                       "0005  Station Street       primary   2       760.4\n"
                       "0006  Old Ferry Way        minor     2      1045.9\n";

// Where the columns of the sample start.
const int kSplits[] = {6, 27, 37, 44};

class PreviewWindow : public QWidget
{
public:
    PreviewWindow() : model_(new QZORCatModel(this)), view_(new QZORCatTableView(this))
    {
        setObjectName(QStringLiteral("previewWindow"));
        setWindowTitle(tr("Column-Aligned Preview"));
        const QString file = folder_.filePath(QStringLiteral("roads.txt"));
        QFile out(file);
        if (out.open(QIODevice::WriteOnly))
            out.write(kSample);
        out.close();
        model_->setFieldNamesLine(0);
        model_->setLinesToSkip(1);
        model_->setFilePath(file);
        for (int split : kSplits)
            model_->addSplit(split);
        view_->setModel(model_);
        QZORCatHeaderView *header = view_->catHeaderView();
        connect(header, &QZORCatHeaderView::addMarker, model_, &QZORCatModel::addSplit);
        connect(header, &QZORCatHeaderView::moveMarker, model_, &QZORCatModel::moveSplit);
        connect(header, &QZORCatHeaderView::removeMarker, model_, &QZORCatModel::removeSplit);
        connect(model_, &QAbstractItemModel::modelReset, header, &QZORCatHeaderView::updateSectionSizes);
        connect(model_, &QAbstractItemModel::columnsInserted, header, &QZORCatHeaderView::updateSectionSizes);
        connect(model_, &QAbstractItemModel::columnsRemoved, header, &QZORCatHeaderView::updateSectionSizes);
        connect(model_, &QAbstractItemModel::headerDataChanged, header, &QZORCatHeaderView::updateSectionSizes);
        header->updateSectionSizes();

        auto *reset = new QPushButton(tr("&Remove Every Split"), this);
        connect(reset, &QPushButton::clicked, model_, &QZORCatModel::resetColumns);
        auto *hint = new QLabel(tr("Click the ruler to split a column, drag a split to move it, click a split to "
                                   "remove it. The first line names the columns."),
                                this);
        hint->setWordWrap(true);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(hint);
        layout->addWidget(view_, 1);
        layout->addWidget(reset, 0, Qt::AlignRight);
        resize(760, 360);
    }

private:
    QTemporaryDir folder_;
    QZORCatModel *model_;
    QZORCatTableView *view_;
};

} // namespace

QZOR_DEMO_THEMED_WINDOW(QStringLiteral("preview"), QObject::tr("Column-aligned preview"),
                        [] { return new PreviewWindow; });
