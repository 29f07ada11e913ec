/*
 * Wraps the list prompt panel in two dialogs: one picks a single element with spin boxes, the
 * other picks many elements from several attributes with typed ranges. The panels do the
 * expansion; each dialog listens to valueChanged, reads results() again and refreshes its result
 * display. The single dialog returns what its result label shows, whereas the multiple one gathers
 * its answer from the panels and uses its list widget for display only.
 */
#include "widgets/dialogs/qzorlistpromptdlg.h"

#include "core/qzoriconcache.h"
#include "widgets/controls/qzorlabel.h"
#include "widgets/dialogs/qzorlistprompt_p.h"

#include <qzorcore/qzorstringcodecs.h>

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Help, a gap, then OK (the default) and Cancel on the right.
QHBoxLayout *buttonRow(QZORDialog *dialog, QWidget *help)
{
    // Created without a parent; the caller must add it to a layout, which takes it over.
    auto *row = new QHBoxLayout;
    row->addWidget(help);
    row->addSpacing(15);
    row->addStretch();
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, dialog);
    box->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QZORDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    row->addWidget(box);
    return row;
}

} // namespace

QZORListPromptDlg::QZORListPromptDlg(const QString &prompt, const QString &listAttribute, QWidget *parent)
    : QZORDialog(QZORStringPairList{{QStringLiteral("ls_list_element_selection"), QString()}}, parent)
{
    setWindowTitle(tr("List Element Selection: ") + listAttribute);
    auto *layout = new QVBoxLayout(this);
    auto *message =
        new QLabel(QStringLiteral("'") + QZORNoPrompt(prompt)
                       + tr("' requires a single value but a list attribute was chosen.") + QLatin1Char('\n'),
                   this);
    // The prompt comes from the caller; as plain text, a character such as < in it is shown and
    // not read as markup.
    message->setTextFormat(Qt::PlainText);
    layout->addWidget(message);
    // Spin mode gives one number per level, so the panel yields a single name.
    prompt_ = new QZORListPrompt(listAttribute, tr("Select list element numbers (0 represents the first element)"),
                                 false, false, this);
    layout->addWidget(prompt_);
    auto *group = new QGroupBox(tr("Result"), this);
    auto *resultRow = new QHBoxLayout(group);
    resultRow->addSpacing(10);
    auto *promptLabel = new QLabel(QZORMakePrompt(prompt), group);
    promptLabel->setTextFormat(Qt::PlainText);
    resultRow->addWidget(promptLabel);
    result_ = new QZORLabel(QStringLiteral("Result"), group);
    result_->setTextFormat(Qt::PlainText);
    resultRow->addWidget(result_, 1);
    layout->addWidget(group);
    layout->addSpacing(10);
    layout->addStretch();
    layout->addLayout(buttonRow(this, addHelpButton()));
    setResizable(false);
    connect(prompt_, &QZORListPrompt::valueChanged, this, &QZORListPromptDlg::onListSelectionChanged);
    // The panel computed its first result inside its constructor, before the connection existed,
    // so the label is filled by hand.
    onListSelectionChanged();
}

QString QZORListPromptDlg::selectedListAttribute() const
{
    // The label is also the store of the result: decorating its text would change what callers
    // receive.
    return result_->text();
}

void QZORListPromptDlg::onListSelectionChanged()
{
    const QStringList results = prompt_->results();
    // Assigning an empty text when there is no result keeps an old name from being returned.
    result_->setText(results.isEmpty() ? QString() : results.first());
}

QZORMultiListPromptDlg::QZORMultiListPromptDlg(const QString &prompt, const QStringList &listAttributes,
                                               bool allowEmpty, QWidget *parent)
    : QZORDialog(QStringLiteral("ls_list_elements"), parent)
    , allowEmpty_(allowEmpty)
{
    setWindowTitle(tr("Select List Elements"));
    auto *layout = new QVBoxLayout(this);
    const QString hint = tr("Type numbers separated by commas to select a range (eg. \"0-5,6,7\" )\n");
    const QString text =
        listAttributes.size() < 2
            ? tr("Please select elements in list '%0' where 0 represents the first element. \n")
                      .replace(QStringLiteral("%0"), listAttributes.value(0))
                  + hint
            : tr("Please select elements in each list where 0 represents the first element. \n") + hint;
    auto *message = new QLabel(text, this);
    message->setTextFormat(Qt::PlainText);
    layout->addWidget(message);

    QStringList sorted = listAttributes;
    // Fixes the order of the panels, and with it the order of selectedListAttributes().
    std::sort(sorted.begin(), sorted.end(), QZORAttributeStringCompare);
    auto *container = new QWidget;
    auto *column = new QVBoxLayout(container);
    column->setContentsMargins(0, 0, 0, 0);
    for (const QString &attribute : qAsConst(sorted)) {
        auto *listPrompt =
            new QZORListPrompt(attribute, tr("Select Elements From: ") + attribute, true, allowEmpty_, container);
        prompts_.append(listPrompt);
        column->addWidget(listPrompt);
        column->addSpacing(10);
        // The slot uses results_, which is created further down. This order works because in text
        // mode a panel first emits from its timer, once the event loop runs after this
        // constructor.
        connect(listPrompt, &QZORListPrompt::valueChanged, this, &QZORMultiListPromptDlg::onListSelectionChanged);
    }
    scrollArea_ = new QScrollArea;
    // Called once the container has its layout and panels, as QScrollArea requires; the scroll
    // area then owns the container.
    scrollArea_->setWidget(container);
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    auto *scrollGroup = new QGroupBox(this);
    auto *scrollLayout = new QVBoxLayout(scrollGroup);
    scrollLayout->addWidget(scrollArea_);
    layout->addWidget(scrollGroup);

    auto *resultGroup =
        new QGroupBox(tr("Selected Elements For '%0'").replace(QStringLiteral("%0"), QZORNoPrompt(prompt)), this);
    auto *resultLayout = new QVBoxLayout(resultGroup);
    resultLayout->addSpacing(10);
    results_ = new QListWidget(resultGroup);
    results_->setObjectName(QStringLiteral("qlwResult"));
    results_->setSelectionMode(QAbstractItemView::NoSelection);
    results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    results_->setAlternatingRowColors(true);
    results_->setSortingEnabled(false);
    // Together with the disabled selection and editing this makes the list a pure display that the
    // Tab key skips.
    results_->setFocusPolicy(Qt::NoFocus);
    resultLayout->addWidget(results_, 1);
    layout->addWidget(resultGroup, 1);
    layout->addLayout(buttonRow(this, addHelpButton()));
    // The panels have no results yet at this point; the list fills when their timers fire.
    onListSelectionChanged();
}

QStringList QZORMultiListPromptDlg::selectedListAttributes() const
{
    QStringList all;
    // Names come panel by panel, each in the order its numbers were given. A panel with an invalid
    // entry adds nothing, while the others still count.
    for (const QZORListPrompt *listPrompt : prompts_)
        all << listPrompt->results();
    return all;
}

void QZORMultiListPromptDlg::onListSelectionChanged()
{
    results_->clear();
    QStringList names = selectedListAttributes();
    // Sorts a copy for display; the order returned to callers is not affected.
    std::sort(names.begin(), names.end(), QZORAttributeStringCompare);
    const QIcon icon = QZORThemedIcon(QStringLiteral(":/images/attributereference.png"));
    for (const QString &name : qAsConst(names))
        results_->addItem(new QListWidgetItem(icon, name));
}

void QZORMultiListPromptDlg::showEvent(QShowEvent *event)
{
    // The size hint leaves no room for the vertical scroll bar of the panels, so its extent and
    // three margins are added to the width. This runs at each show and replaces a size the user
    // had set before.
    int width = sizeHint().width();
    if (scrollArea_->verticalScrollBar())
        width +=
            style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 3 * style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    resize(width, sizeHint().height());
    QZORDialog::showEvent(event);
}
