// The engine's format catalogue as the format galleries show it: the filter chain of one gallery
// mode, sorted, with the placeholder row last, a search over the rows' search texts, and a field
// that completes format descriptions. The catalogue is read in the background; the table fills
// when it arrives.
#include "demowindows.h"

#include "models/qzorformatmodel.h"
#include "models/qzoritemdatarole.h"
#include "widgets/controls/qzorformatcompleter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>
#include <uiparammodel/formatutil.h>

namespace {

using namespace ui::param::model;

// Shows one gallery's formats in a table, with a search and a completing field over the same
// model. Changing the gallery or a check box goes through rebuild(), which swaps in a new proxy
// chain; typing a search goes through applySearch(), which just filters the current chain. Both
// end in showCount(), which also runs when the catalogue arrives. applySearch() and showCount()
// use chain_ without a check, so the constructor has to finish with a rebuild() before control
// returns to the event loop.
class FormatsWindow : public QWidget
{
    Q_OBJECT

public:
    explicit FormatsWindow(bool dark)
        : mode_(new QComboBox(this))
        , automated_(new QCheckBox(tr("Automated translation only"), this))
        , more_(new QCheckBox(tr("Show the placeholder row"), this))
        , search_(new QLineEdit(this))
        , format_(new QLineEdit(this))
        , table_(new QTableView(this))
        , status_(new QLabel(this))
    {
        applyDemoTheme(dark);
        setWindowTitle(tr("Formats"));
        // If the catalogue was read before this window opened, the window is ready at once;
        // otherwise the formatInfoChanged handler below sets the property.
        setProperty("ready", FormatUtil::instance()->hasFormats());
        mode_->addItems({tr("Readers"), tr("Writers"), tr("All formats")});
        // Filling the combo box moves its index from -1 to 0, and this call emits toggled. Both
        // come before the connections below, so the chain is built once, by the explicit rebuild()
        // at the end.
        more_->setChecked(true);
        search_->setPlaceholderText(tr("Search descriptions, names and extensions"));
        search_->setClearButtonEnabled(true);
        format_->setPlaceholderText(tr("Type a format description"));
        table_->setSortingEnabled(true);
        table_->verticalHeader()->hide();
        table_->horizontalHeader()->setStretchLastSection(true);
        table_->setSelectionBehavior(QAbstractItemView::SelectRows);

        auto *options = new QFormLayout;
        options->addRow(tr("Gallery:"), mode_);
        options->addRow(QString(), automated_);
        options->addRow(QString(), more_);
        options->addRow(tr("Search:"), search_);
        options->addRow(tr("Format:"), format_);
        auto *layout = new QVBoxLayout(this);
        layout->addLayout(options);
        layout->addWidget(table_, 1);
        layout->addWidget(status_);
        resize(1000, 560);

        connect(mode_, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FormatsWindow::rebuild);
        connect(automated_, &QCheckBox::toggled, this, &FormatsWindow::rebuild);
        connect(more_, &QCheckBox::toggled, this, &FormatsWindow::rebuild);
        connect(search_, &QLineEdit::textChanged, this, &FormatsWindow::applySearch);
        // The window is the context object, so the connection ends with it although the FormatUtil
        // instance lives on. The label is updated before the property, so whoever sees "ready"
        // also finds the new count.
        connect(FormatUtil::instance(), &FormatUtil::formatInfoChanged, this, [this] {
            showCount();
            setProperty("ready", true);
        });
        rebuild();
    }

private:
    void rebuild()
    {
        // Every proxy of a chain belongs to one owner, so that a new chain drops the old whole.
        QObject *old = chainOwner_;
        // The window is the parent, so the last chain goes when the window does; earlier ones are
        // deleted at the end of this method.
        chainOwner_ = new QObject(this);
        FilterOptions options;
        if (automated_->isChecked())
            options |= AutomatedTranslationOnly;
        if (more_->isChecked())
            options |= ShowMoreFormats;
        // The combo index is cast straight to the gallery mode, so the order of the items in the
        // constructor must follow the enum's values. The static_cast is unchecked: the outermost
        // model of the chain has to be a QSortFilterProxyModel.
        chain_ = static_cast<QSortFilterProxyModel *>(QZORFormatModel::getFilteredFormatModel(
            FormatGalleryMode(mode_->currentIndex()), options, {}, NoListFilter, QString(), chainOwner_));
        chain_->setFilterRole(FormatSearchTextRole);
        chain_->setFilterCaseSensitivity(Qt::CaseInsensitive);
        table_->setModel(chain_);
        // Sorting acts on the model the view holds at that moment, so this must follow setModel().
        table_->sortByColumn(0, Qt::AscendingOrder);
        table_->resizeColumnsToContents();
        addFormatCompleter(format_, mode_->currentIndex() == WriterGallery, chain_);
        // The columns may have been sized while the table was still empty. A reset brings other
        // rows, so widths and count are worked out again; the connection goes away with its chain.
        connect(chain_, &QAbstractItemModel::modelReset, this, [this] {
            table_->resizeColumnsToContents();
            showCount();
        });
        // A new proxy starts without a filter, so the text still standing in the search field is
        // applied again.
        applySearch(search_->text());
        // The old chain may go only now that the table and the completer have been given the new
        // one. On the first call the pointer is null and the delete does nothing.
        delete old;
        showCount();
    }

    void applySearch(const QString &text)
    {
        // The text is taken literally, not as a pattern: "*.x" looks for an asterisk and a dot. An
        // empty text matches every string, so clearing the field lifts the search.
        chain_->setFilterFixedString(text);
        showCount();
    }

    void showCount()
    {
        // The count comes from the outermost proxy, so it is the number of rows left after the
        // search, not the size of the catalogue.
        status_->setText(FormatUtil::instance()->hasFormats() ? tr("%n row(s) shown", nullptr, chain_->rowCount())
                                                              : tr("Reading the format catalogue\u2026"));
    }

    QComboBox *mode_;
    QCheckBox *automated_;
    QCheckBox *more_;
    QLineEdit *search_;
    QLineEdit *format_;
    QTableView *table_;
    QLabel *status_;
    QObject *chainOwner_ = nullptr;
    // Outermost proxy of the current chain. It belongs to chainOwner_, so it must not be deleted
    // on its own, and a pointer to it is stale after the next rebuild().
    QSortFilterProxyModel *chain_ = nullptr;
};

} // namespace

QZOR_DEMO_WINDOW("formats-light", QObject::tr("Formats (light)"), [] { return new FormatsWindow(false); });
QZOR_DEMO_WINDOW("formats-dark", QObject::tr("Formats (dark)"), [] { return new FormatsWindow(true); });

#include "formatswindow.moc"
