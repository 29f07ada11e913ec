/*
 * Builds one window of three columns that shows the controls in different states: plain, invalid,
 * disabled, folded and checked. createControlsWindow applies the theme, then has fieldsColumn,
 * groupsColumn and moreColumn build a column each, with the window as parent. The sample values
 * are set here in code and no dataset is read. The window's "ready" property starts false and is
 * turned true by a timer once the sliding banner has had time to settle, which a screenshot has to
 * wait for. The light and the dark entry share this one builder.
 */
#include "demowindows.h"

#include <uiparammodel/validator.h>

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "widgets/actions/qzoraction.h"
#include "widgets/controls/qradiogroup.h"
#include "widgets/controls/qzorcombobox.h"
#include "widgets/controls/qzordatetimeedit.h"
#include "widgets/controls/qzordisclosuregroupbox.h"
#include "widgets/controls/qzorlineedit.h"
#include "widgets/controls/qzorslider.h"
#include "widgets/controls/qzorspinbox.h"
#include "widgets/itemviews/qzorlistwidget.h"
#include "widgets/itemviews/qzortreeview.h"
#include "widgets/panels/qzorattributionwidget.h"
#include "widgets/panels/qzorbannerwidget.h"
#include "widgets/panels/qzorruler.h"
#include "widgets/styles/qzorcommonproxystyle.h"
#include "widgets/styles/qzordrawingstyle.h"
#include "widgets/styles/qzorrandomcolorgenerator.h"

#include <QDateTime>
#include <QPainter>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTimer>

using ui::param::model::StringValidator;

namespace {

StringValidator *numberValidator(QObject *parent)
{
    return new StringValidator(
        [](const QString &text, QString &message) {
            bool ok = false;
            // The number itself is dropped; the flag alone decides.
            text.toDouble(&ok);
            if (!ok)
                message = QObject::tr("Enter a number.");
            return ok;
        },
        parent);
}

// Builds the form of single fields. Two rows start with a value their validator rejects, so the
// invalid look can be seen without typing.
QWidget *fieldsColumn(QWidget *window)
{
    auto *column = new QWidget(window);
    auto *form = new QFormLayout(column);

    auto *name = new QZORLineEdit(QStringLiteral("Name"), QStringLiteral("Roads and rivers"), column);
    form->addRow(QObject::tr("Name:"), name);

    auto *scale = new QZORLineEdit(QStringLiteral("Scale"), QStringLiteral("1:25 000"), column);
    // The field is the validator's parent, so the two are deleted together. The sample text "1:25
    // 000" is not a plain number and is rejected.
    scale->setZORValidator(numberValidator(scale));
    scale->setTooltipHint(QObject::tr("The map scale as a number"));
    form->addRow(QObject::tr("Scale (invalid):"), scale);

    auto *search = new QZORLineEdit(QStringLiteral("Search"), column);
    search->setDefaultText(QObject::tr("Search features"));
    search->setIcon(QZORResourceManager::ICON_SEARCH);
    // setButton returns the button it made, and the connection below is what lets a click empty
    // the field.
    QToolButton *clear = search->setButton(QStringLiteral(":/images/clear.png"), QKeySequence(Qt::Key_Escape));
    QObject::connect(clear, &QToolButton::clicked, search, &QLineEdit::clear);
    form->addRow(QObject::tr("Search:"), search);

    auto *locked = new QZORLineEdit(QStringLiteral("Locked"), QStringLiteral("read from the dataset"), column);
    locked->setEnabled(false);
    form->addRow(QObject::tr("Disabled:"), locked);

    auto *format = new QZORComboBox(QStringLiteral("Format"), column);
    format->addItems({QObject::tr("Feature store"), QObject::tr("GeoJSON"), QObject::tr("Comma-separated values")});
    form->addRow(QObject::tr("Format:"), format);

    auto *units = new QZORComboBox(QStringLiteral("Units"), column);
    units->addItems({QObject::tr("furlongs"), QObject::tr("metres")});
    // The result decides, not the message, which is written for accepted texts too. The first item
    // of a combo box becomes current when items are added to an empty one, so the row starts on
    // the rejected "furlongs".
    units->setZORValidator(new StringValidator(
        [](const QString &text, QString &message) {
            message = QObject::tr("Choose metric units.");
            // The comparison uses the same translated text as the item; a bare literal would stop
            // matching in another language.
            return text != QObject::tr("furlongs");
        },
        units));
    form->addRow(QObject::tr("Units (invalid):"), units);

    auto *path = new QZORComboBox(QStringLiteral("Path"), column);
    path->setEditable(true);
    path->addItems({QStringLiteral("/data/rivers.pvq"), QStringLiteral("/data/roads.pvq")});
    form->addRow(QObject::tr("Editable:"), path);

    auto *checks = new QWidget(column);
    auto *checkRow = new QGridLayout(checks);
    // Without margins of its own the inner grid lines up with the other fields of the form.
    checkRow->setContentsMargins(0, 0, 0, 0);
    auto *on = new QCheckBox(QObject::tr("Checked"), checks);
    on->setChecked(true);
    auto *off = new QCheckBox(QObject::tr("Unchecked"), checks);
    auto *partial = new QCheckBox(QObject::tr("Partial"), checks);
    // Tristate makes the partial state one that clicks can reach again; otherwise a click would be
    // able to leave it but not return.
    partial->setTristate(true);
    partial->setCheckState(Qt::PartiallyChecked);
    auto *disabled = new QCheckBox(QObject::tr("Disabled"), checks);
    disabled->setChecked(true);
    disabled->setEnabled(false);
    // Radio buttons with the same parent exclude one another, so these two form a group through
    // the shared widget and need no button group.
    auto *radioOn = new QRadioButton(QObject::tr("Radio on"), checks);
    radioOn->setChecked(true);
    auto *radioOff = new QRadioButton(QObject::tr("Radio off"), checks);
    checkRow->addWidget(on, 0, 0);
    checkRow->addWidget(off, 0, 1);
    checkRow->addWidget(partial, 1, 0);
    checkRow->addWidget(disabled, 1, 1);
    checkRow->addWidget(radioOn, 2, 0);
    checkRow->addWidget(radioOff, 2, 1);
    form->addRow(QObject::tr("Options:"), checks);

    auto *slider = new QSlider(Qt::Horizontal, column);
    slider->setRange(0, 10);
    slider->setValue(4);
    slider->setTickPosition(QSlider::TicksBelow);
    form->addRow(QObject::tr("Opacity:"), slider);

    auto *buttons = new QWidget(column);
    auto *buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    const QIcon icon(QStringLiteral(":/images/zor_app.svg"));
    auto *run = new QToolButton(buttons);
    // The action's parent is its button, so it goes when the button goes.
    run->setDefaultAction(new QZORAction(icon, QObject::tr("&Run"), QStringLiteral("run"), run));
    auto *stopped = new QToolButton(buttons);
    stopped->setDefaultAction(new QZORAction(icon, QObject::tr("&Stop"), QStringLiteral("stop"), stopped));
    // A tool button follows the enabled state of its default action, so disabling the action greys
    // out the button as well.
    stopped->defaultAction()->setEnabled(false);
    for (QToolButton *b : {run, stopped}) {
        b->setIconSize(QSize(24, 24));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        buttonRow->addWidget(b);
    }
    // The stretch takes the spare width and keeps the two buttons at the left.
    buttonRow->addStretch();
    form->addRow(QObject::tr("Actions:"), buttons);
    return column;
}

// Builds a column of group boxes, one for each state to show, with a tab widget below them. Each
// form layout is constructed with its box as parent, which installs it as the layout of that box.
QWidget *groupsColumn(QWidget *window)
{
    auto *column = new QWidget(window);
    auto *layout = new QVBoxLayout(column);

    auto *open = new QZORDisclosureGroupBox(QStringLiteral("Reader"), QObject::tr("Reader parameters"), column);
    auto *openForm = new QFormLayout(open);
    openForm->addRow(QObject::tr("Encoding:"),
                     new QZORLineEdit(QStringLiteral("Encoding"), QStringLiteral("UTF-8"), open));
    openForm->addRow(QObject::tr("Coordinate system:"),
                     new QZORLineEdit(QStringLiteral("Coordsys"), QStringLiteral("LL84"), open));
    layout->addWidget(open);

    auto *folded = new QZORDisclosureGroupBox(QStringLiteral("Advanced"), QObject::tr("Advanced (folded)"), column);
    auto *foldedForm = new QFormLayout(folded);
    foldedForm->addRow(QObject::tr("Cache:"),
                       new QZORLineEdit(QStringLiteral("Cache"), QStringLiteral("1000"), folded));
    // The box is folded after its row has been added.
    folded->setIsOpen(false);
    layout->addWidget(folded);

    auto *invalid = new QZORDisclosureGroupBox(QStringLiteral("Schema"), QObject::tr("Schema (invalid)"), column);
    auto *invalidForm = new QFormLayout(invalid);
    auto *attribute = new QZORLineEdit(QStringLiteral("Attribute"), invalid);
    attribute->setDefaultText(QObject::tr("attribute name"));
    invalidForm->addRow(QObject::tr("Attribute:"), attribute);
    // The invalid state is set on the box by hand; its field has no validator that would report
    // it.
    invalid->setValid(false);
    layout->addWidget(invalid);

    auto *checkable = new QZORDisclosureGroupBox(QStringLiteral("Filter"), QObject::tr("Filter features"), column);
    checkable->setCheckable(true);
    checkable->setChecked(true);
    auto *checkableForm = new QFormLayout(checkable);
    checkableForm->addRow(QObject::tr("Where:"),
                          new QZORLineEdit(QStringLiteral("Where"), QStringLiteral("@Value(class) = 2"), checkable));
    layout->addWidget(checkable);

    auto *tabs = new QTabWidget(column);
    // The labels are created without a parent because addTab hands them to the tab widget.
    tabs->addTab(new QLabel(QObject::tr("Features")), QObject::tr("Features"));
    tabs->addTab(new QLabel(QObject::tr("Schema")), QObject::tr("Schema"));
    // This shows the close buttons. A click makes QTabWidget emit a signal and does not remove the
    // tab by itself.
    tabs->setTabsClosable(true);
    layout->addWidget(tabs);
    // The stretch gathers the spare height at the bottom, so a box that folds does not spread the
    // others apart.
    layout->addStretch();
    return column;
}

// Drawing styles of three layers in colours picked per layer name.
QWidget *styleSwatches(QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The generator is one shared object, and the seed and the previous colour stay set on it
    // after this function. The loop therefore sets both before it asks for a colour.
    QZORRandomColorGenerator &colours = QZORRandomColorGenerator::instance();
    QColor previous;
    for (const char *layer : {"roads", "rivers", "buildings"}) {
        colours.setHashSeed(QString::fromLatin1(layer));
        // In the first round this is an invalid colour, as there is none before "roads". After
        // that "rivers" is given the colour of "roads", and "buildings" that of "rivers".
        colours.setPreviousColor(previous);
        previous = colours.generateRandomColor();
        QZORDrawingStyle style;
        // The three components get the same colour, and each is enabled separately from being
        // coloured.
        for (auto component :
             {QZORDrawingStyle::Component0, QZORDrawingStyle::Component1, QZORDrawingStyle::Component6}) {
            style.setColor(component, previous);
            style.setColorEnabled(component, true);
        }
        auto *swatch = new QLabel(row);
        swatch->setPixmap(style.icon().pixmap(32, 32));
        swatch->setToolTip(QString::fromLatin1(layer));
        layout->addWidget(swatch);
        layout->addWidget(new QLabel(QString::fromLatin1(layer), row));
    }
    layout->addStretch(1);
    return row;
}

// Builds the column of value controls, lists, ruler, colour swatches and banner.
QWidget *moreColumn(QWidget *window)
{
    auto *column = new QWidget(window);
    auto *layout = new QVBoxLayout(column);

    auto *values = new QGroupBox(QObject::tr("Values"), column);
    auto *form = new QFormLayout(values);
    auto *opacity = new QZORSlider(QStringLiteral("Opacity"), values);
    opacity->initialize(0, 1, 2, 0.25);
    opacity->setValue(QStringLiteral("0.75"));
    form->addRow(QObject::tr("Opacity:"), opacity);
    auto *page = new QZORSpinBox(values);
    page->leftLabel()->setText(QObject::tr("Page"));
    page->rightLabel()->setText(QObject::tr("of 12"));
    // The upper limit repeats the "of 12" in the right label; the two must change together.
    page->spinBox()->setRange(1, 12);
    page->spinBox()->setValue(3);
    form->addRow(QObject::tr("Feature:"), page);
    auto *when = new QZORDateTimeEdit(QDateTime(QDate(2024, 5, 17), QTime(14, 30)), values);
    form->addRow(QObject::tr("Captured:"), when);
    layout->addWidget(values);

    auto *units = new QRadioGroup(QObject::tr("Units"), column);
    units->addButton(QObject::tr("Metres"), QStringLiteral("m"));
    units->addButton(QObject::tr("Feet"), QStringLiteral("ft"));
    // The choice is made by the button's data and not its label, so it works in any translation.
    units->setByButtonData(QStringLiteral("m"));
    layout->addWidget(units);

    auto *lists = new QHBoxLayout;
    auto *order = new QZORListWidget(QStringLiteral("DrawOrder"), column);
    order->addItems({QObject::tr("Labels"), QObject::tr("Roads"), QObject::tr("Rivers"), QObject::tr("Terrain")});
    // Rows count from 0, so this selects "Roads".
    order->setCurrentRow(1);
    lists->addWidget(order);
    // The column owns the model, because a view does not take ownership of the model it is given.
    auto *treeModel = new QStandardItemModel(column);
    auto *roads = new QStandardItem(QObject::tr("Roads"));
    roads->appendRow(new QStandardItem(QObject::tr("Highways")));
    roads->appendRow(new QStandardItem(QObject::tr("Streets")));
    // The children are already attached to this item; with this call the model takes over the
    // whole branch.
    treeModel->appendRow(roads);
    treeModel->appendRow(new QStandardItem(QObject::tr("Rivers")));
    auto *tree = new QZORTreeView(column);
    tree->setHeaderHidden(true);
    tree->setModel(treeModel);
    tree->setSameParentInternalMoveEnabled(true);
    // This must follow setModel, since before that the view has no rows to expand.
    tree->expandAll();
    lists->addWidget(tree);
    layout->addLayout(lists);

    auto *ruler = new QZORRuler(Qt::Horizontal, column);
    ruler->setEndTextNum(10);
    ruler->setPixelsPerMajorUnit(40);
    ruler->setPixelOffset(12);
    layout->addWidget(ruler);
    layout->addWidget(styleSwatches(column));

    auto *banner = new QZORBannerWidget(QZORBannerWidget::Down, QZORBannerWidget::Down, column);
    // The timer in createControlsWindow waits 800 milliseconds for this slide of 500; a longer
    // slide needs a longer wait.
    banner->setAnimationDuration(500);
    // A banner slides to the strip's size at the time it is added.
    banner->setFixedHeight(24);
    // No layout has sized the banner yet, so it gets a width of 560 by hand before a label is
    // added to it.
    banner->resize(560, 24);
    banner->addBanner(new QLabel(QObject::tr("Tip: drag rows of the draw order to change it.")));
    layout->addWidget(banner);
    QPixmap logo(60, 24);
    // A new pixmap has undefined contents, so it is cleared before anything is drawn on it.
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setBrush(QColor(0x2b, 0x55, 0x00));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(2, 2, 20, 20);
    painter.drawRect(28, 6, 30, 12);
    // The painter has to let go of the pixmap before the pixmap is passed on.
    painter.end();
    layout->addWidget(new QZORAttributionWidget(
        QObject::tr("Map data from the <a href=\"https://example.org\">open survey</a>"), logo, column));
    layout->addStretch(1);
    return column;
}

QWidget *createControlsWindow(QZORCommonProxyStyle::StyleMode mode, const QString &title)
{
    // Any mode other than DarkStyle gives the light theme.
    applyDemoTheme(mode == QZORCommonProxyStyle::DarkStyle);
    auto *window = new QWidget;
    window->setObjectName(QStringLiteral("controlsWindow"));
    window->setWindowTitle(title);
    auto *layout = new QHBoxLayout(window);
    // The middle column's fields sit beside long labels: it gets as much room as the others.
    layout->addWidget(fieldsColumn(window), 3);
    QWidget *groups = groupsColumn(window);
    // The stretch factors are equal, and this minimum holds when a narrow window would give the
    // column less than 290 pixels.
    groups->setMinimumWidth(290);
    layout->addWidget(groups, 3);
    layout->addWidget(moreColumn(window), 3);
    window->resize(1280, 620);
    // The banner slides in for half a second: the screenshot waits until it is in place.
    window->setProperty("ready", false);
    // The wait leaves 300 milliseconds after the slide of 500. With the window as context, the
    // timer does nothing if the window is deleted first.
    QTimer::singleShot(800, window, [window] { window->setProperty("ready", true); });
    return window;
}

} // namespace

QZOR_DEMO_WINDOW("controls-light", QObject::tr("Controls (light)"), [] {
    return createControlsWindow(QZORCommonProxyStyle::LightStyle, QObject::tr("Controls in the light style"));
});
QZOR_DEMO_WINDOW("controls-dark", QObject::tr("Controls (dark)"), [] {
    return createControlsWindow(QZORCommonProxyStyle::DarkStyle, QObject::tr("Controls in the dark style"));
});
