/*
 * Joins a list of geometry kinds, a stack of parameter pages and an XML tab, and keeps the three
 * in step. Choosing a row runs onPageSwitch, which changes the stack and then the tab; opening the
 * XML tab writes the page's XML there, and each change of that text is parsed and offered back to
 * the page. List row, stack index and index in pages_ are the same number, so addPage has to
 * extend all three together. Geometries parsed here live only as long as the function that reads
 * them.
 */
#include "geometry/creator/qzorgeometrydialog.h"

#include "editors/text/qzortextedit.h"
#include "geometry/creator/qminimallistwidget_p.h"
#include "geometry/creator/qzorarcgeopages_p.h"
#include "geometry/creator/qzorclothoidgeopage_p.h"
#include "geometry/creator/qzorgeopage.h"
#include "geometry/creator/qzorgeopagete_p.h"
#include "geometry/creator/qzorsimplegeopages_p.h"
#include "widgets/controls/qzorcheckbox.h"
#include "widgets/itemviews/qitemviewwheelfilter.h"

#include <qzorcore/qzorconnect.h>
#include <qzorcore/qzorsession.h>
#include <qzorcore/qzorstring.h>
#include <zor/geometry/izordonut.h>
#include <zor/geometry/izorgeometry.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/izorsession.h>

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

// As wide as the entries need plus the frame on both sides, so the list does not claim the width
// of a general item view.
QSize QMinimalListWidget::sizeHint() const
{
    return QSize(sizeHintForColumn(0) + 2 * frameWidth(), QWidget::sizeHint().height());
}

namespace {

// These indexes must match the order of the addTab calls in the constructor.
constexpr int kParametersTab = 0;
constexpr int kXMLTab = 1;

// A parsed geometry, destroyed by the tools when it goes out of scope.
class ParsedGeometry
{
public:
    // Without tools nothing is parsed and get() returns null, the same result as for unreadable
    // text.
    ParsedGeometry(IZORGeometryTools *tools, const QZORString &xml)
        : tools_(tools)
        , geometry_(tools ? tools->createGeometryFromXML(xml) : nullptr)
    {}
    ~ParsedGeometry()
    {
        if (geometry_)
            tools_->destroyGeometry(geometry_);
    }
    // A copy would destroy the same geometry a second time.
    ParsedGeometry(const ParsedGeometry &) = delete;
    ParsedGeometry &operator=(const ParsedGeometry &) = delete;
    IZORGeometry *get() const { return geometry_; }

private:
    IZORGeometryTools *tools_;
    IZORGeometry *geometry_;
};

} // namespace

QZORGeometryDialog::QZORGeometryDialog(QWidget *parent)
    : QZORDialog(parent)
    , stack_(new QStackedWidget(this))
    , typeList_(new QMinimalListWidget(this))
    , threeD_(new QZORCheckBox(QStringLiteral("3d"), tr("3D coordinates"), this))
    , tabs_(new QTabWidget(this))
    , xmlPage_(new QZORXMLGeoPage(this))
    , buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this))
{
    if (IZORSession *session = QZORGetSession())
        tools_ = session->getGeometryTools();
    typeList_->setObjectName(QStringLiteral("geomTypeListWidget"));
    auto *layout = new QGridLayout(this);
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    auto *typeBox = new QGroupBox(tr("Geometry Type"), this);

    // The order matters: setXML falls back to row 0 for "Null" and to the last row for "Custom",
    // and it gives a geometry to the first page in this order that accepts it.
    addPage(tr("Null"), new QZORGeoPage, true);
    addPage(tr("Point"), new QZORPointGeoPage, false);
    addPage(tr("Text"), new QZORTextGeoPage, false);
    addPage(tr("Line"), new QZORGeoPageTE<IZORLine>, false);
    addPage(tr("Arc by center point"), new QZORArcByCenterGeoPage, false);
    addPage(tr("Arc by center point with ends"), new QZORArcByCenterSEGeoPage, false);
    addPage(tr("Arc by 3 points"), new QZORArcBy3GeoPage, false);
    addPage(tr("Arc by bulge"), new QZORArcByBulgeGeoPage, false);
    addPage(tr("Ellipse"), new QZOREllipseGeoPage, false);
    addPage(tr("Box"), new QZORBoxGeoPage, false);
    addPage(tr("Polygon"), new QZORGeoPageTE<IZORPolygon>, false);
    addPage(tr("Rectangle face"), new QZORRectangleFaceGeoPage, true);
    addPage(tr("Triangle strip"), new QZORGeoPageTE<IZORTriangleStrip>, true);
    addPage(tr("Triangle fan"), new QZORGeoPageTE<IZORTriangleFan>, true);
    addPage(tr("Face"), new QZORFaceGeoPage, true);
    addPage(tr("Clothoid"), new QZORClothoidGeoPage, false);
    addPage(tr("Custom"), nullptr, true);

    tabs_->addTab(stack_, tr("Geometry Parameters"));
    tabs_->addTab(xmlPage_, tr("XML"));

    auto *typeLayout = new QVBoxLayout(typeBox);
    typeLayout->addWidget(typeList_);
    splitter->addWidget(typeBox);
    splitter->addWidget(tabs_);
    splitter->setCollapsible(1, false);
    layout->addWidget(splitter, 0, 0, 1, 2);
    layout->addWidget(threeD_, 2, 0);
    layout->addWidget(buttons_, 2, 1);

    auto *wheel = new QItemViewWheelFilter(this);
    typeList_->installEventFilter(wheel);
    typeList_->viewport()->installEventFilter(wheel);
    setWindowTitle(tr("Geometry Creator"));
    typeBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    QZORConnect(buttons_, SIGNAL(accepted()), this, SLOT(validateAndAccept()));
    QZORConnect(buttons_, SIGNAL(rejected()), this, SLOT(reject()));
    QZORConnect(typeList_, SIGNAL(currentRowChanged(int)), this, SLOT(onPageSwitch(int)));
    QZORConnect(tabs_, SIGNAL(currentChanged(int)), this, SLOT(onTabSwitch(int)));
    QZORConnect(typeList_, SIGNAL(currentTextChanged(QString)), this, SLOT(setWindowTitle(QString)));
    QZORConnect(xmlPage_->textEdit(), SIGNAL(textChanged()), this, SLOT(onXMLChanged()));

    // Every page that follows the box receives its state once and ends in 2D.
    threeD_->setChecked(true);
    // stateChanged fires only on a change, so an unchecked box set to false would tell the pages
    // nothing; hence the step through checked.
    threeD_->setChecked(false);
}

void QZORGeometryDialog::addPage(const QString &title, QZORGeoPage *page, bool always3d)
{
    // Read before anything is inserted, so it is the index the new kind gets in the list, the
    // stack and pages_.
    const int row = stack_->count();
    if (always3d)
        always3dRows_ << row;
    QWidget *widget = page;
    if (page) {
        // Pages that are always 3D are not connected to the box; onPageSwitch puts them in 3D when
        // their row is chosen.
        page->setParent(this);
        if (!always3d)
            QZORConnect(threeD_, SIGNAL(stateChanged(int)), page, SLOT(set3d(int)));
    } else {
        // An empty widget fills the stack slot so that later rows keep matching their indexes,
        // while pages_ holds null for the row.
        widget = new QWidget(this);
        placeholderRows_ << row;
    }
    pages_ << page;
    typeList_->insertItem(row, title);
    stack_->insertWidget(row, widget);
}

void QZORGeometryDialog::setWindowTitle(const QString &title)
{
    QZORDialog::setWindowTitle(tr("Geometry Creator (%1)").arg(title));
}

QString QZORGeometryDialog::getCurrentPage() const
{
    QListWidgetItem *item = typeList_->currentItem();
    return item && typeList_->currentRow() >= 0 ? item->text() : QString();
}

void QZORGeometryDialog::onPageSwitch(int row)
{
    // A change of kind keeps what the new kind can hold of the geometry in the XML tab.
    const int from = shownRow_;
    shownRow_ = row;
    // At most one of these is set: offered when leaving a row served by the XML tab, restored when
    // leaving a page that still yields the XML it gave right after being filled. For example, a
    // polygon with a hole goes from "Custom" to "Polygon" as its outline; going straight back
    // without an edit restores the hole as well.
    QString offered;
    QString restored;
    if (!loading_) {
        if (placeholderRows_.contains(from)) {
            offered = xmlPage_->textEdit()->toPlainText();
        } else if (from >= 0 && from < pages_.size() && pages_.at(from) && !carriedXml_.isEmpty()
                   && pages_.at(from)->getXML() == carriedPageXml_) {
            restored = carriedXml_;
        }
    }
    // The carried text survives one switch only: going from "Custom" to "Polygon" to "Line" drops
    // it.
    carriedXml_.clear();
    carriedPageXml_.clear();
    QZORGeoPage *page = row >= 0 && row < pages_.size() ? pages_.at(row) : nullptr;
    if (page && !offered.isEmpty() && fillPage(page, offered)) {
        carriedXml_ = offered;
        carriedPageXml_ = page->getXML();
    }

    // The stack changes before the tab, because onTabSwitch reads the stack's current widget. In
    // the other order, moving to "Custom" would overwrite the XML text with that of the page being
    // left.
    stack_->setCurrentIndex(row);
    if (placeholderRows_.contains(row)) {
        tabs_->setCurrentWidget(xmlPage_);
        tabs_->setTabEnabled(kParametersTab, false);
    } else {
        tabs_->setCurrentWidget(stack_);
        tabs_->setTabEnabled(kParametersTab, true);
    }
    if (always3dRows_.contains(row)) {
        threeD_->setEnabled(false);
        if (row >= 0 && row < pages_.size() && pages_.at(row))
            pages_.at(row)->set3d(1);
    } else {
        threeD_->setEnabled(true);
    }
    // Refused text on the XML tab may have disabled the button for the previous kind.
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(true);
    // Only now: a text that the page left behind would refuse would switch the tabs under it.
    if (placeholderRows_.contains(row) && !restored.isEmpty())
        xmlPage_->textEdit()->setPlainText(restored);
}

bool QZORGeometryDialog::fillPage(QZORGeoPage *page, const QString &xml)
{
    // Has to outlive every use of geometry below, including the boundary taken from inside a
    // donut.
    const ParsedGeometry parsed(tools_, QZORString(xml));
    const IZORGeometry *geometry = parsed.get();
    if (!geometry)
        return false;
    if (!page->setGeometry(geometry)) {
        if (!geometry->isGeometryKind(ZOR_GEOM_DONUT))
            return false;
        // A page that refuses an area with holes is offered its outline instead, and the holes are
        // dropped from what the page shows.
        geometry = static_cast<const IZORDonut *>(geometry)->getOuterBoundary();
        if (!page->setGeometry(geometry))
            return false;
    }
    if (threeD_->isEnabled())
        threeD_->setChecked(geometry->is3D());
    return true;
}

void QZORGeometryDialog::onTabSwitch(int index)
{
    if (index == kXMLTab) {
        // Writing the text fires onXMLChanged, so the page's XML is parsed and loaded back into
        // the same page at once. A row without a page keeps the text already there.
        updateXMLTab();
        // On the XML tab the text itself says whether the geometry is 2D or 3D.
        threeD_->setEnabled(false);
    } else if (index == kParametersTab) {
        threeD_->setEnabled(!always3dRows_.contains(typeList_->currentRow()));
    }
}

void QZORGeometryDialog::updateXMLTab()
{
    if (auto *page = qobject_cast<QZORGeoPage *>(stack_->currentWidget()))
        xmlPage_->textEdit()->setPlainText(page->getXML());
}

void QZORGeometryDialog::onXMLChanged()
{
    auto *page = qobject_cast<QZORGeoPage *>(stack_->currentWidget());
    QPushButton *ok = buttons_->button(QDialogButtonBox::Ok);
    const QString text = xmlPage_->textEdit()->toPlainText();
    const ParsedGeometry parsed(tools_, QZORString(text));
    // With a page, the text must parse and be of a kind the page takes, and accepting it fills the
    // fields as a side effect. Without one, it is enough that the text parses.
    const bool refused = page ? !page->setGeometry(parsed.get()) : !parsed.get();
    // Empty text is not marked as an error, so clearing the editor leaves the OK button enabled.
    if (refused && !text.isEmpty()) {
        const QString tip = tr("The current XML geometry is not valid for this type.");
        tabs_->setTabEnabled(kParametersTab, false);
        ok->setEnabled(false);
        tabs_->setTabToolTip(kParametersTab, tip);
        ok->setToolTip(tip);
    } else {
        // A row without a page has no parameters to show, so its tab stays disabled even for good
        // text.
        tabs_->setTabEnabled(kParametersTab, page != nullptr);
        ok->setEnabled(true);
        tabs_->setTabToolTip(kParametersTab, QString());
        ok->setToolTip(QString());
    }
}

QString QZORGeometryDialog::getXML() const
{
    // The visible tab decides the source; on the parameters tab a row without a page gives an
    // empty string.
    if (tabs_->currentIndex() == kXMLTab)
        return xmlPage_->getXML();
    auto *page = qobject_cast<QZORGeoPage *>(stack_->currentWidget());
    return page ? page->getXML() : QString();
}

void QZORGeometryDialog::setXML(const QString &xml)
{
    // Tells onPageSwitch not to carry text between kinds; the old value comes back on each of the
    // returns below.
    const QScopedValueRollback<bool> loading(loading_, true);
    if (xml.isEmpty()) {
        typeList_->setCurrentRow(0);
        return;
    }
    const bool marked = xml.contains(QZORXMLGeoPage::kCustomMarker);
    const ParsedGeometry parsed(tools_, QZORString(xml.toLocal8Bit()));
    IZORGeometry *geometry = parsed.get();
    if (!geometry) {
        typeList_->setCurrentRow(0);
        return;
    }
    // Set before the pages are tried, since a page such as the clothoid's reads elevations only
    // while it is in 3D.
    threeD_->setChecked(geometry->is3D());
    if (!marked) {
        // The trial and the filling are one step: the page that accepts is already filled when its
        // row is selected.
        for (int row = 0; row < pages_.size(); ++row) {
            QZORGeoPage *page = pages_.at(row);
            if (page && page->setGeometry(geometry)) {
                typeList_->setCurrentRow(row);
                return;
            }
        }
    }
    QString text = xml;
    // The marker tells the dialog how to open the text and is not shown to the user.
    text.remove(QZORXMLGeoPage::kCustomMarker);
    // The row comes first, because the text change is checked against the current page; in the
    // other order the text would be tried on the page of the previous kind.
    typeList_->setCurrentRow(typeList_->count() - 1);
    xmlPage_->textEdit()->setPlainText(text);
}

void QZORGeometryDialog::validateAndAccept()
{
    // The engine takes an infinity as a coordinate, and every later use of the geometry fails.
    auto *page = qobject_cast<QZORGeoPage *>(stack_->currentWidget());
    const QString invalid = page && tabs_->currentIndex() != kXMLTab ? page->invalidNumber() : QString();
    if (!invalid.isEmpty()) {
        QMessageBox::critical(this, tr("Invalid Geometry"), tr("\"%1\" is not a finite number.").arg(invalid),
                              QMessageBox::Ok);
        return;
    }
    // An empty result means that no geometry could be made, so the dialog stays open with its
    // input intact.
    if (!getXML().isEmpty()) {
        accept();
        return;
    }
    QMessageBox::critical(this, tr("Invalid Geometry"), tr("The current geometry is not valid."), QMessageBox::Ok);
}
