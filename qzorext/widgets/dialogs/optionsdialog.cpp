/*
 * Keeps a list of panes, a widget stack and pages_ in step, so that one index means the same page
 * in all three. A click in the list goes through onItemChange(), which may ask about unsaved
 * changes, and then setCurrentIndex(), which rewires the page's signals, updates the heading and
 * loads the page. The enabled state of the Apply button doubles as the dialog's record of unsaved
 * changes: pages drive it through modificationStateChanged and askUserToSaveChanges() reads it.
 * Settings are validated and saved one page at a time, by applyChanges().
 */
#include "widgets/dialogs/optionsdialog.h"

#include "widgets/controls/qzorpushbutton.h"
#include "widgets/dialogs/optionspage.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Loading and saving the dialog size must use the same name; a changed name would no longer find a
// size stored earlier.
const QString kSizeName = QStringLiteral("ZOR Options Dialog");
}

OptionsDialog::OptionsDialog(QWidget *parent) : QZORDialog(parent)
{
    setObjectName(QStringLiteral("ZOROptionDialog"));
    panes_ = new QListWidget(this);
    panes_->setObjectName(QStringLiteral("ZOROptionPanes"));
    stack_ = new QStackedWidget(this);
    stack_->setObjectName(QStringLiteral("ZOROptionWidgetStack"));
    heading_ = new QLabel(this);
    iconLabel_ = new QLabel(this);

    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    layout->addLayout(row);
    row->addWidget(panes_, 0);
    auto *grid = new QGridLayout;
    row->addLayout(grid, 1);

    scrollArea_ = new QScrollArea(this);
    scrollArea_->setWidget(stack_);
    // Lets the stack grow with the scroll area; otherwise it would keep its own size inside it.
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setFrameStyle(0);
    scrollArea_->setFocusPolicy(Qt::NoFocus);

    buttonBox_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply,
                                      Qt::Horizontal, this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(addHelpButton());
    auto *defaults = new QZORPushButton(QStringLiteral("Defaults"), tr("Restore &Defaults"), this);
    buttons->addWidget(defaults);
    buttons->addStretch(1);
    buttons->addWidget(buttonBox_);

    grid->addWidget(iconLabel_, 0, 0);
    grid->addWidget(heading_, 0, 1);
    grid->addWidget(scrollArea_, 1, 0, 1, 2);
    grid->addLayout(buttons, 2, 0, 1, 2);

    panes_->setIconSize(QSize(32, 32));
    panes_->setViewMode(QListView::ListMode);
    panes_->setMovement(QListView::Static);
    panes_->setResizeMode(QListView::Adjust);
    panes_->setWrapping(false);
    panes_->setFlow(QListView::TopToBottom);
    panes_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    iconLabel_->setFixedSize(32, 32);
    heading_->setMinimumHeight(40);
    heading_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    connect(buttonBox_, &QDialogButtonBox::rejected, this, &QWidget::close);
    connect(buttonBox_->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, &OptionsDialog::onOk);
    connect(buttonBox_->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this, &QDialog::reject);
    connect(buttonBox_->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &OptionsDialog::applyChanges);
    connect(defaults, &QPushButton::clicked, this, &OptionsDialog::restoreDefaults);
    connect(panes_, &QListWidget::currentItemChanged, this, &OptionsDialog::onItemChange);
    // Queued because onItemChange() emits this while the list is still reporting its new current
    // item; the old row is put back only after that has finished.
    connect(this, &OptionsDialog::requestIndexChange, this, &OptionsDialog::setCurrentIndex, Qt::QueuedConnection);

    buttonBox_->button(QDialogButtonBox::Apply)->setEnabled(false);
}

void OptionsDialog::addPage(OptionsPage *page)
{
    insertPage(count(), page);
}

void OptionsDialog::insertPage(int index, OptionsPage *page)
{
    if (!page)
        return;
    // Out-of-range positions are clamped: with two pages, 10 becomes 2 (append) and -3 becomes 0.
    index = qBound(0, index, count());
    pages_.insert(index, page);
    stack_->insertWidget(index, page);
    auto *item = new QListWidgetItem;
    if (!page->title().isEmpty()) {
        item->setText(page->title());
        item->setToolTip(page->title());
    }
    if (!page->icon().isNull())
        item->setIcon(page->icon());
    // Inserting the row must not count as the user choosing a pane.
    const QSignalBlocker blocker(panes_);
    panes_->insertItem(index, item);
    // The stack makes its first widget current by itself, so that page has to be loaded here;
    // setCurrentIndex(0) would later see no change of index and skip the load. A page inserted
    // before the current one shifts the stack's index and does not match.
    if (index == stack_->currentIndex())
        page->loadSettings();
    connect(page, &OptionsPage::subTitleChanged, this, &OptionsDialog::onSubtitleChanged, Qt::UniqueConnection);
}

int OptionsDialog::currentIndex() const
{
    return stack_->currentIndex();
}

OptionsPage *OptionsDialog::currentPage() const
{
    // The stack's index, not the list's row, decides which page is current; during a click the row
    // is already the new one while the stack still shows the old page.
    const int index = currentIndex();
    return index >= 0 && index < pages_.size() ? pages_.at(index) : nullptr;
}

void OptionsDialog::setCurrentIndex(int index)
{
    if (index < 0 || index >= pages_.size())
        return;
    // Taken before setCurrentRow(), which can run a nested switch and change the stack's index.
    const int oldIndex = stack_->currentIndex();
    // Cuts the old page's signals to the dialog, so a page in the background can no longer switch
    // Apply on or off.
    if (OptionsPage *old = currentPage())
        disconnect(old, nullptr, this, nullptr);
    panes_->setCurrentRow(index);
    // The row change ran the whole switch already (through onItemChange).
    if (oldIndex != index && stack_->currentIndex() == index)
        return;
    // Reached when the list had no previous item, as on first display, or when the row was already
    // set, as in a user's click or a return after a refused switch.
    stack_->setCurrentIndex(index);
    OptionsPage *page = pages_.at(index);
    heading_->setText(QStringLiteral("<b>") + page->subTitle() + QStringLiteral("</b>"));
    iconLabel_->setPixmap(page->icon().pixmap(QSize(32, 32), QIcon::Normal));
    // QStackedWidget leaves pages with an Ignored policy out of its size hint, so the scroll area
    // follows the current page and not the largest one.
    for (OptionsPage *each : qAsConst(pages_)) {
        if (each == page)
            each->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        else
            each->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }
    stack_->updateGeometry();
    setHelpContext(page->helpContext());
    // Connected before gotSelected() and loadSettings(), so that state changes announced there
    // reach the Apply button. The unique connection keeps repeated selection of the same page from
    // doubling the calls.
    connect(page, &OptionsPage::modificationStateChanged, this, &OptionsDialog::onModificationChange,
            Qt::UniqueConnection);
    connect(page, &OptionsPage::subTitleChanged, this, &OptionsDialog::onSubtitleChanged, Qt::UniqueConnection);
    page->gotSelected();
    // Only a real switch loads the page. After a refused switch the index comes back unchanged,
    // and loading would throw away the edits the user chose to keep.
    if (oldIndex != index)
        page->loadSettings();
}

void OptionsDialog::onItemChange(QListWidgetItem *current, QListWidgetItem *previous)
{
    // With no previous item there is no page to leave, and setCurrentIndex() carries out the
    // switch itself; with no current item there is nothing to show.
    if (!previous || !current)
        return;
    const int row = panes_->row(current);
    // Ends the round trip when setCurrentIndex() puts the row back to the page already shown, so
    // the user is not asked again.
    if (row == stack_->currentIndex())
        return;
    if (askUserToSaveChanges())
        setCurrentIndex(row);
    else
        Q_EMIT requestIndexChange(panes_->row(previous));
}

bool OptionsDialog::askUserToSaveChanges()
{
    // An enabled Apply button means the current page has reported changes; otherwise there is
    // nothing to ask.
    if (!buttonBox_->button(QDialogButtonBox::Apply)->isEnabled())
        return true;
    const QMessageBox::StandardButton answer =
        QMessageBox::question(nullptr, tr("Save Changes to Current Page?"),
                              tr("Do you want to save the changes you made to the current options page?"),
                              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::NoButton);
    // A failed validation or save returns false, which keeps the user on the page.
    if (answer == QMessageBox::Save)
        return applyChanges();
    // Reloading puts the stored values back; a page that then reports itself unmodified also
    // disables Apply.
    if (answer == QMessageBox::Discard) {
        resetPage();
        return true;
    }
    return false;
}

void OptionsDialog::resetPage()
{
    if (OptionsPage *page = currentPage())
        page->loadSettings();
}

bool OptionsDialog::applyChanges()
{
    OptionsPage *page = currentPage();
    if (!page)
        return true;
    QString message;
    // Validity comes before the modified test, so OK is refused on an invalid page even when
    // nothing was changed.
    if (!page->isValid(message)) {
        QMessageBox::warning(this, window()->windowTitle(), message, QMessageBox::Ok);
        return false;
    }
    if (!page->modified())
        return true;
    if (!page->saveSettings())
        return false;
    // Emitted only after an actual save, not when the page was unmodified.
    Q_EMIT settingsApplied();
    return true;
}

void OptionsDialog::onOk()
{
    // Saves the current page only; changes on other pages were settled when the user left them.
    if (applyChanges())
        accept();
}

void OptionsDialog::restoreDefaults()
{
    OptionsPage *page = currentPage();
    if (!page)
        return;
    const QMessageBox::StandardButton answer =
        QMessageBox::question(nullptr, tr("Restore Defaults For Current Page?"),
                              tr("Do you want to revert this page to the default settings?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    // This fills the widgets only; the defaults are stored when the user then chooses Apply or OK.
    if (answer == QMessageBox::Yes)
        page->loadDefaults();
}

void OptionsDialog::onModificationChange(bool modified)
{
    buttonBox_->button(QDialogButtonBox::Apply)->setEnabled(modified);
}

void OptionsDialog::onSubtitleChanged(const QString &subTitle)
{
    // The heading is the current page's; a page in the background does not take it over.
    auto *page = qobject_cast<OptionsPage *>(sender());
    // A direct call outside a signal has no sender, so page is null and the text is shown as
    // given.
    if (page && page != currentPage())
        return;
    heading_->setText(QStringLiteral("<b>") + subTitle + QStringLiteral("</b>"));
}

void OptionsDialog::setVisible(bool visible)
{
    // The page is chosen before the base class shows the window, so the dialog does not first
    // appear with another one. An index outside the pages is ignored by setCurrentIndex().
    if (visible)
        setCurrentIndex(startIndex_);
    QZORDialog::setVisible(visible);
}

QSize OptionsDialog::computeSizeHint() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen, 1024 x 768 is assumed, which gives limits of 921 x 691.
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const int maxWidth = int(0.9 * screenRect.width());
    const int maxHeight = int(0.9 * screenRect.height());

    int pageWidth = 0;
    int pageHeight = 0;
    int titleWidth = 0;
    const QFontMetrics metrics(panes_->font());
    // Width and height are maximised separately: pages of 300 x 600 and 500 x 400 need 500 x 600.
    for (const OptionsPage *page : pages_) {
        const QSize hint = page->sizeHint();
        pageWidth = qMax(pageWidth, hint.width());
        pageHeight = qMax(pageHeight, hint.height());
        titleWidth = qMax(titleWidth, metrics.horizontalAdvance(page->title()));
    }
    int scrollAllowance = 0;
    // Room for a vertical scroll bar beside the page, so that its appearance does not take width
    // from the page.
    if (scrollArea_->verticalScrollBar())
        scrollAllowance =
            style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    // For example, an allowance of 40, a page width of 500 and a title width of 120 give 40 + 170
    // + 500 + 120 = 830.
    const int width = scrollAllowance + 170 + pageWidth + titleWidth;
    const int height = pageHeight + heading_->sizeHint().height() + buttonBox_->sizeHint().height()
                       + iconLabel_->sizeHint().height() + 8 * style()->pixelMetric(QStyle::PM_LayoutTopMargin);
    return QSize(qMin(width, maxWidth), qMin(height, maxHeight));
}

void OptionsDialog::loadSettings()
{
    loadSizeSettings(kSizeName);
    // A size of (-1, -1) after loading means that none is remembered. The computed size depends on
    // the pages, so they should be added before this call.
    if (rememberedSize() == QSize(-1, -1))
        setRememberedSize(computeSizeHint());
}

void OptionsDialog::saveSettings()
{
    saveSizeSettings(kSizeName);
}
